// What a level load could not read, and what a save may therefore not replace or remove.
#include "app/level/level_save_rule.h"

#include <lua.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <vector>

#include "app/level/level_paths.h"
#include "app/level/level_script.h"
#include "mesh/mesh_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"
#include "scene/scene_globals.h"

namespace {

// A file the load could not read whole, and what the console says about it.
struct Unread {
    std::string why, path;
};

std::string gLoadedFolder;           // the folder of the level loaded last (normal)
size_t gNotFoundBefore;              // files not found before its script ran
std::vector<Unread> gScriptKeepers;  // why its script must stay as it is
std::vector<std::string> gUnreadMeshFiles;
std::string gClearedLevel;           // the current level's folder (normal) after a failed load cleared it

void KeepScript(const char *why, const std::string &path)
{
    gScriptKeepers.push_back({why, path});
    qvx7_MessageAboutQuotedObject(why, path.c_str());
}

bool BeginsWithBeginLine(const std::string &text)
{
    return text.compare(0, sizeof kBeginOfAutoScript - 1, kBeginOfAutoScript) == 0;
}

// Why the script did not run whole; nullptr when it did.
const char *ScriptStopped(const std::string &text, const std::string &error)
{
    if (!error.empty()) return "-- The level script stopped; saves keep it as it is:";
    if (text.find('\0') != std::string::npos) return "-- The level script stops at a zero byte; saves keep it as it is:";
    if (BeginsWithBeginLine(text) && qvx7_UserPartStart(text.c_str()) == std::string::npos)
        return "-- The level script ends before \"-- End of auto-script\"; saves keep it as it is:";
    return nullptr;
}

// Every mesh file the script names was read whole, or the save keeps it (or the script, when the
// file is not there).
void RecordMeshFiles(const std::string &text)
{
    for (const std::string &path : qvx7_LevelScriptMeshPaths(text)) {
        if (!qvx7_FileExists(path.c_str())) KeepScript("-- Not found; saves keep the level script that loads it:", path);
        else if (qvx7_IsUnreadMeshFile(path)) gUnreadMeshFiles.push_back(path);
    }
}

// Whether two folder names name one folder (a symlink to it, or another spelling).
bool SameFolder(const std::string &a, const std::string &b)
{
    if (a == b) return true;
    struct stat one, two;
    if (a.empty() || b.empty() || stat(a.c_str(), &one) != 0 || stat(b.c_str(), &two) != 0) return false;
    return one.st_dev == two.st_dev && one.st_ino == two.st_ino;
}

}  // namespace

void qvx7_StartLevelLoadRecord(const char *folder)
{
    qvx7_ResetLevelLoadRecord();
    // What the mesh import knew comes from earlier loads: a level's mesh file is the one its load reads.
    gMeshFile[0] = '\0';
    gMeshFilesReadInPart.clear();
    gLoadedFolder = qvx7_NormalLevelPath(folder);
    gNotFoundBefore = qvx7_FilesNotFound().size();
}

void qvx7_EndLevelLoadRecord(const std::string &path, const std::string &text, const std::string &error)
{
    if (const char *why = ScriptStopped(text, error)) KeepScript(why, path);
    const std::vector<std::string> &notFound = qvx7_FilesNotFound();
    for (size_t i = std::min(gNotFoundBefore, notFound.size()); i < notFound.size(); i++)
        KeepScript("-- Not found; saves keep the level script that names it:", notFound[i]);
    RecordMeshFiles(text);
    for (const std::string &mesh : gUnreadMeshFiles)
        qvx7_MessageAboutQuotedObject("-- The mesh file did not read whole; saves keep it as it is:", mesh.c_str());
}

void qvx7_RecordFailedLevelLoad(void)
{
    gClearedLevel = qvx7_NormalLevelPath(currentLevelFolder);
}

bool qvx7_MayReplaceLevelScript(const std::string &folder, const std::string &path, const std::string &onDisk)
{
    if (!gClearedLevel.empty() && SameFolder(folder, gClearedLevel)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: a level load that failed has cleared the scene since it was loaded:",
                                      path.c_str());
        return false;
    }
    if (!gScriptKeepers.empty() && SameFolder(folder, gLoadedFolder)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: its load did not read", path.c_str());
        for (const Unread &unread : gScriptKeepers) qvx7_MessageAboutQuotedObject(unread.why.c_str(), unread.path.c_str());
        return false;
    }
    // The user part is found by its marker: a script that had one when it was loaded and has lost it
    // since holds a user part that could not be told from the generated one.
    const bool current = currentLevelFolder[0] && SameFolder(qvx7_NormalLevelPath(currentLevelFolder), folder);
    if (current && !onDisk.empty() && qvx7_UserPartStart(onDisk.c_str()) == std::string::npos && gCacheScript &&
        onDisk != gCacheScript && qvx7_UserPartStart(gCacheScript) != std::string::npos) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: no line \"-- End of auto-script\" in", path.c_str());
        return false;
    }
    return true;
}

bool qvx7_IsUnreadMeshFile(const std::string &path)
{
    for (const std::string &unread : gMeshFilesReadInPart)
        if (qvx7_NormalLevelPath(unread) == path) return true;
    return std::find(gUnreadMeshFiles.begin(), gUnreadMeshFiles.end(), path) != gUnreadMeshFiles.end();
}

bool qvx7_LevelScriptCompiles(const std::string &text, std::string *error)
{
    const size_t zero = text.find('\0');
    if (zero != std::string::npos) {
        *error = "a zero byte at byte " + std::to_string(zero);
        return false;
    }
    lua_State *L = luaL_newstate();
    if (!L) {
        *error = "no memory for a Lua state";
        return false;
    }
    const bool compiles = luaL_loadbuffer(L, text.data(), text.size(), "line") == 0;
    if (!compiles) *error = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
    lua_close(L);
    return compiles;
}

void qvx7_ResetLevelLoadRecord(void)
{
    gLoadedFolder.clear();
    gNotFoundBefore = 0;
    gScriptKeepers.clear();
    gUnreadMeshFiles.clear();
    gClearedLevel.clear();
}
