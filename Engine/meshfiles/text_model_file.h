// The level mesh as a text model file ("Quorvex Mdl"): the writer and the import that appends one.
#pragma once

#include <string>

// The text of the level mesh as a text model file, vertex coordinates times 660 and times scale, with
// the author, date and notes of gMeshFileTexts.
// `animations` is what follows an existing file's "#Animations" line (its count line and the
// animations), kept byte for byte; empty writes an empty animation list. The empty text when a
// number of the mesh would not be finite (qvx7_MeshNumbersFinite): such a mesh cannot be saved.
std::string qvx7_TextModelFileText(float scale, const std::string &animations);

// The length of the writer's tag at the head of a file's notes: "skip=" and eight characters (the
// decimal offset of the "#Materials:" line over the placeholder's x's, or the x's alone), then a line
// break (LF or CR LF). 0 when the notes do not begin with it: a user's note such as "skip=me" is not
// it, nor "skip=" and eight digits that are not the offset of the "#Materials:" line of fileText
// (the file's text with LF or CR line ends). Digits padded with x's are the writer's wherever the line
// lies, so notes edited by hand in a file the writer wrote read as before.
size_t qvx7_WritersNotesTagLength(const std::string &notes, const std::string &fileText);

// What follows the "#Animations" line after a text model file's sections (found by their counts, so
// a name line reading "#Animations" is not it), byte for byte; nothing when the file breaks off
// before it or does not hold it.
std::string qvx7_TextModelAnimations(const std::string &fileText);

// Whether animations as qvx7_TextModelAnimations gives them hold none: nothing, or a count of 0 and
// blanks.
bool qvx7_NoAnimations(const std::string &animations);

// The animations of qvx7_TextModelAnimations with LF line ends, when they read whole (a list that
// ends inside an animation, or a time or instruction line holding a number that is not finite, does
// not): true, and *animations empty when the file holds none; false, *animations empty, when they
// do not read whole.
bool qvx7_WholeTextModelAnimations(const std::string &fileText, std::string *animations);

// The animations to write with the level mesh into the place of a file holding fileText (empty for
// none): the level mesh's own (gMeshFileAnimations) when it holds some, else those of that file
// (qvx7_WholeTextModelAnimations; false when they do not read whole).
bool qvx7_LevelMeshAnimations(const std::string &fileText, std::string *animations);

// Whether the level mesh holds only names it got whole: none that an import cut to fit its field
// (gMeshNamesCut), which a written file would keep in place of the name its own file has, and no
// texture path its material line would not read back (qvx7_TexturePathReadsBack). False, with
// console lines naming it and `path`, the file not to be written.
bool qvx7_MeshNamesWritable(const char *path);

// Writes the level mesh to path as a whole new file (qvx7_WriteMeshFile), with the animations of
// qvx7_LevelMeshAnimations; once written, gMeshFile names it. 1 when written; 0, with the old file
// left as it was, gMeshFile as it was and a console line, when the file cannot be written, the path
// does not fit gMeshFile, the file may not be replaced or does not read whole (qvx7_MayWriteMeshFile)
// or is one whose animations, to be kept, do not read whole, a number of the mesh would not be finite
// at the scale, or the mesh holds a name cut to fit.
int qvx7_Export_Quorvex_Mdl(const char *path, float scale);

// Appends the text model file at path to the level mesh at the scale, then rebuilds the level.
// Lines may end in LF, CR LF or CR. Records whose indices lie outside the file's arrays are skipped.
// False when the file cannot be read or is not a text model file, and, with a console line, when it
// was read only in part (what was read stays): it breaks off (inside a line, or before the animations
// of a file the writer wrote, or inside them), a record was skipped, a count line
// holds more than the count, a line stands where a section head or the end belongs, a number is
// not finite, or the level mesh does not keep something of it (see gMeshFileTexts for the author,
// date and notes it keeps, gMeshFileAnimations for the animations). A texture or shader a material
// names that does not load is noted as a file not found (qvx7_NoteFileNotFound).
bool qvx7_Import_Quorvex_Mdl(const char *path, float scale);

// Editor commands: the number is a scale in percent.
void qvx7_SaveMeshAsWTF_sf(const char *path, float percent);
bool qvx7_SaveMesh_sf_b(const char *path, float percent);
