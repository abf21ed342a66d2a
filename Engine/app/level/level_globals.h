// The level subsystem's state: what the last level load could not read whole, which the level save
// asks before it replaces or removes a file (level_save_rule.h).
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <ctime>
#include <map>
#include <string>
#include <vector>

// A file the load could not read whole, and what the console says about it.
struct LevelUnreadFile {
    std::string why, path;
};

// The folder of the level loaded last, then those its script loaded in turn (normal form): what the
// load could not read keeps them all.
extern std::vector<std::string> gLoadedLevelFolders;
extern std::vector<LevelUnreadFile> gLevelScriptKeepers;  // why its script must stay as it is
extern std::vector<std::string> gLevelUnreadMeshFiles;    // the mesh files it loads that it read in part

// A scene that no level load built as it stands, and why: a failed load cleared the current level, a
// level script's text ran, or was loaded for the script to run, with no level script run to give its
// folder (which level it is is not known), loadScript ran a level script on a scene that held other things; and a level script a save
// may not replace for what lies on disk (loadScript could not read it, or the open level's generated
// part was edited on disk since its load). Saves into `folder`
// (normal; the empty text: into every folder) would write that scene over the level there: each fails
// with the console line "-- Could not save the level: " `why`, until a level is opened. Those about
// what the scene holds (a text run without a folder, loadScript on another scene) last only until
// the scene is cleared (a new level started clears it too): `sceneClears` is gSceneClears when noted.
struct LevelSceneNotBuilt {
    std::string folder;
    const char *why;
    unsigned sceneClears;
};
extern std::vector<LevelSceneNotBuilt> gScenesNotBuiltByLoad;

// Which file lies at a path: the same one only while all four stay.
struct LevelFileIdentity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;
};
// Both maps are keyed by the file's resolved path (qvx7_ResolvedLevelPath), so that a file read through
// one name of its folder is the same file under another.
// The mesh files the level script names, as they were when its run began.
extern std::map<std::string, LevelFileIdentity> gLevelMeshFilesBeforeLoad;
// The mesh files this session read whole, by a level load (unchanged while it ran), or wrote or kept
// in a save; a level load adds to them. A save removes no own mesh file that is not one of these.
extern std::map<std::string, LevelFileIdentity> gLevelMeshFilesReadWhole;

// Level saves that failed this session, counted up and never reset: a menu command that waited
// for the pass compares it with its value when it began to wait (a quit behind a failed save stays).
extern unsigned gFailedLevelSaves;

// Every global above but the count of failed saves back at its start value: no load recorded.
void qvx7_ResetLevelGlobals(void);
