// Where a level save keeps the level mesh. A save never writes over a file that is there already,
// save one of the level's own two mesh files, so a file the user brought in stays as it was, and a
// changed mesh always goes to a file the level script on disk does not load: renamed into place
// before the new script, it leaves the old script with its old mesh until the new script is in place.
#pragma once

#include <string>

// The level's own mesh files, in its folder: the save writes the one the script on disk does not load.
constexpr const char *kLevelMeshNames[2] = {"level mesh a.wtf", "level mesh b.wtf"};

// The level mesh file of a save, and what to write there.
struct LevelMeshFile {
    std::string path;  // the file the level script loads; empty when the level has no mesh file
    std::string text;  // the text model file to write at path; empty when the file holds it already
};

// Chooses the mesh file for a save into `folder` (a full path ending in "/"), whose level script now
// holds `oldScript` (empty for none), from gMeshFile. No mesh file when gMeshFile is empty. The text
// model file at gMeshFile when it holds the level mesh as the save would write it (its animations
// kept), or a path where there is no file yet; either not when it is the own mesh file of another
// level, which that level may rewrite. Otherwise the level's own mesh file that oldScript does not
// load. False, with a console line, when that file is of another kind or the path does not fit.
bool qvx7_ChooseLevelMeshFile(const std::string &folder, const std::string &oldScript, LevelMeshFile *mesh);

// After a save into `folder`: removes the level's own mesh files other than `kept`, the file the new
// level script loads.
void qvx7_RemoveUnusedLevelMeshFiles(const std::string &folder, const std::string &kept);
