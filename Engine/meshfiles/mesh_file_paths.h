// Paths and whole-file writes shared by the mesh file readers and writers.
#pragma once

#include <cstdint>
#include <string>

// True when the path begins with routePath; otherwise the dialog text is shown and false returned
// (the readers take only files inside the application folder). The dialog counts as a refusal told.
bool qvx7_MeshPathInsideRoute(const char *path, const char *dialogText);

// A reader's console line about a file it refuses: "<why> \"<path>\"".
void qvx7_TellMeshFileRefused(const char *why, const char *path);

// How many refusals the readers have told so far: the import adds no line of its own about a file
// whose reader has told why it refused it.
uint32_t qvx7_MeshFileRefusalsTold(void);

// The path up to and including its last '/', the empty text when it has none.
std::string qvx7_FolderOfPath(const char *path);

// The path without its last four characters (taken as the extension whatever they are); a shorter
// text gives the empty text.
std::string qvx7_PathWithoutExtension(const std::string &path);

// The path with its empty and "." steps left out and each folder step that a ".." follows taken out
// with it, by the text alone; ".." steps at the start of a relative path stay, and a leading '/'.
std::string qvx7_FoldedPath(const std::string &path);

// The way from the folder to the file, both full and folded: a "../" for each step of the folder
// below the folders they share, then the rest of the file's path.
std::string qvx7_PathFromFolder(const std::string &folder, const std::string &file);

// The folder (a full path) as it lies on disk, its links followed and ending in '/', spelt from
// routePath on: a path relative to it then means by its text alone (qvx7_FoldedPath) what it means on
// disk, whichever spelling of the folder was given. A folder that cannot be followed, or that lies
// outside the application folder (the readers read there through the spelling they were given), stays
// as it is.
std::string qvx7_FolderOnDisk(const std::string &folder);

// Whether a mesh save may write the file at `path`: not when the file there may not be replaced
// (qvx7_MayReplaceFile: a folder, or one this user may not write), nor when the name is a symbolic
// link (the save would put a file of its own in the link's place), nor when an import read the file
// there in part or not at all (gMeshFilesReadInPart), nor when the file there now does not read whole
// (qvx7_MeshFileOnDiskReadsWhole; a file outside the application folder cannot be read there and is
// kept too), since it may hold the only whole copy of the user's mesh or materials. Two spellings of one existing file count as one. False after a console line naming the
// file.
bool qvx7_MayWriteMeshFile(const char *path);

// Writes the bytes whole (qvx7_WriteWholeFile), once the new files that earlier writes of path left
// when the program was stopped are removed (plat_RemoveLeftoverWrites); when the file cannot be made,
// qvx7_ErrorFileNotFound names the path and false is returned.
bool qvx7_WriteMeshFile(const char *path, const std::string &bytes);

// Loads a texture a mesh file names, by its path relative to routePath. One that does not load (a
// name of a folder, and an empty name, which names the mesh file's folder, among them) is noted as a
// file not found (qvx7_NoteFileNotFound), like a file the level script names: a level save
// then keeps the files that name it, so that the texture comes back once it is there.
bool qvx7_LoadMeshFileTexture(const std::string &relative);

// The full path of a texture a mesh file in the folder names by `name`. Inside the application
// folder the name's "." and ".." steps are folded into the folder's, so that a texture is known by one
// name whichever folder names it ("models/../textures/a.png" is "textures/a.png").
std::string qvx7_MeshFileTexturePath(const std::string &folder, const char *name);

// Loads the texture at the full path (once, by its path relative to routePath) and puts it on unit 0
// of the current level material; the unit is on only when the texture loaded.
void qvx7_PutTextureOnCurrentMaterial(const std::string &fullPath);
