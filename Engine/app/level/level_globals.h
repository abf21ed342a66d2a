// The level subsystem's state: what the last level load could not read whole, which the level save
// asks before it replaces or removes a file (level_save_rule.h).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// A file the load could not read whole, and what the console says about it.
struct LevelUnreadFile {
    std::string why, path;
};

extern std::string gLoadedLevelFolder;                    // the folder of the level loaded last (normal form)
extern size_t gLevelFilesNotFoundBefore;                  // files not found before its script ran
extern std::vector<LevelUnreadFile> gLevelScriptKeepers;  // why its script must stay as it is
extern std::vector<std::string> gLevelUnreadMeshFiles;    // the mesh files it loads that it read in part
extern std::string gLevelClearedByFailedLoad;             // the current level's folder after a failed load cleared it

// Every global above back at its start value: no load recorded.
void qvx7_ResetLevelGlobals(void);
