// Where a level save keeps the level mesh: see the rule at the top of level_files.cpp.
#pragma once

#include <string>
#include <vector>

// The level's own mesh files, in its folder. A changed mesh goes to one the script on disk does not
// load and where no file lies, so that the old script keeps its old mesh until the new script is in
// place; the third name is there for when the other one is kept (a file read only in part).
constexpr const char *kLevelMeshNames[3] = {"level mesh a.wtf", "level mesh b.wtf", "level mesh c.wtf"};

// The level mesh file of a save, and what to write there.
struct LevelMeshFile {
    std::string path;  // the file the level script loads; empty when the level has no mesh file
    std::string text;  // the text model file to write at path; empty when the file holds it already
};

// Chooses the mesh file for a save into `folder` (a full path in normal form, ending in "/"), whose
// level script on disk loads `loaded` (normal full paths). No mesh file when gMeshFile is empty and
// the level mesh is too. The file gMeshFile names when it lies in `folder`, is a text model file
// holding the level mesh as the save would write it (its animations kept) and is the very file a
// level load read whole or a save wrote (qvx7_IsMeshFileReadWhole). Otherwise the first of
// the level's own mesh files that `loaded` does not name and where no file lies. False, with console
// lines naming the files kept, when none is free; false too, with a console line, when their path
// would be longer than gMeshFile holds, or when the level mesh holds a name an import cut to fit
// (qvx7_MeshNamesWritable).
bool qvx7_ChooseLevelMeshFile(const std::string &folder, const std::vector<std::string> &loaded, LevelMeshFile *mesh);

// The own mesh files in `folder` that a save whose script loads `kept` replaces: those the old
// script loaded (`loaded`), save `kept` and any the save may not remove, which stay with a console
// line (qvx7_MayRemoveMeshFile). The save marks them (plat_MarkAsInSave) before its script
// replaces the old one and removes them after.
std::vector<std::string> qvx7_ReplacedLevelMeshFiles(const std::string &folder, const std::vector<std::string> &loaded,
                                                     const std::string &kept);

// Removes what a save that was stopped, or failed, left under the own mesh file names of `folder`, whose level
// script on disk loads `loaded`: a file the script does not load that the save marked as its own (the
// new mesh file, renamed into place before the script was, or the old one, not yet removed), whole as
// the save wrote it. Any other file under an own name stays (one kept because a load read it only in
// part, one made read-only, the user's own, one of another kind).
void qvx7_RemoveStoppedSaveMeshFiles(const std::string &folder, const std::vector<std::string> &loaded);
