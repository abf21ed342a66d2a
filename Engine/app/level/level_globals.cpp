/*
 * Defines the level subsystem's state, which loads record and saves consult, and resets it. The
 * reset leaves the count of failed saves alone, so a command waiting on a save can still compare
 * it.
 */
#include "app/level/level_globals.h"

std::vector<std::string> gLoadedLevelFolders;
std::vector<LevelUnreadFile> gLevelScriptKeepers;
std::vector<std::string> gLevelUnreadMeshFiles;
std::vector<LevelSceneNotBuilt> gScenesNotBuiltByLoad;
std::map<std::string, LevelFileIdentity> gLevelMeshFilesBeforeLoad;
std::map<std::string, LevelFileIdentity> gLevelMeshFilesReadWhole;
unsigned gFailedLevelSaves = 0;

void qvx7_ResetLevelGlobals(void)
{
    gLoadedLevelFolders.clear();
    gLevelScriptKeepers.clear();
    gLevelUnreadMeshFiles.clear();
    gScenesNotBuiltByLoad.clear();
    gLevelMeshFilesBeforeLoad.clear();
    gLevelMeshFilesReadWhole.clear();
}
