// Levels: loading a level folder's "load script.lua", saving it, and the editor's level commands.
#include "app/level/level_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/level/level_script.h"
#include "mesh/mesh_globals.h"
#include "physics/physics_globals.h"
#include "platform/plat_file.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_output.h"
#include "runtime/text_helpers.h"
#include "scene/scene_clear.h"
#include "scene/scene_globals.h"

namespace {

const char kLevelScriptName[] = "load script.lua";
enum { kLevelPathChars = 1023 };  // longest script path a save or script update takes

// The text after the last marker, or the empty text when there is none.
std::string UserPart(const char *text)
{
    const size_t start = qvx7_UserPartStart(text);
    return start == std::string::npos ? std::string() : std::string(text + start);
}

void SetCacheScript(const std::string &text)
{
    free(gCacheScript);
    gCacheScript = qvx7_ReallocateRecords<char>(nullptr, text.size() + 1, "the level script text");
    memcpy(gCacheScript, text.c_str(), text.size() + 1);
}

bool IsFolder(const std::string &path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

void qvx7_RestartGame(void)
{
    tintColor[0] = baseCol1;
    tintColor[1] = baseCol2;
    tintColor[2] = baseCol3;
}

void qvx7_GenerateCacheScript(const char *path)
{
    std::string text;
    if (plat_ReadFileToString(path, &text)) SetCacheScript(text);
}

void qvx7_LoadLevel(const char *folder)
{
    if (!folder || !folder[0]) return;
    levelChanged = 1;
    qvx7_ReturnToNothing(false);
    gNumActiveCollisions = 0;
    qvx7_MessageAboutQuotedObject("-- Loading level ", folder);
    // A path cut short could name another file: one that does not fit is reported as missing.
    char script[2048];
    const int length = snprintf(script, sizeof script, "%s%s", folder, kLevelScriptName);
    if (length >= 0 && size_t(length) < sizeof script && qvx7_FileExists(script)) {
        snprintf(currentLevelFolder, sizeof currentLevelFolder, "%s", folder);
        qvx7_GenerateCacheScript(script);
        qvx7_ExecuteLuaScript(script);
        qvx7_AddFileToLoadedList(qvx7_PathWithoutRoutePath(script));
    } else {
        qvx7_ErrorFileNotFound(length >= 0 && size_t(length) < sizeof script ? script : folder);
    }
    qvx7_RestartGame();
}

bool qvx7_SaveLevel(const char *name)
{
    std::string path = std::string(routePath) + name + kDirectoryDevider + kLevelScriptName;
    qvx7_FixPathString(&path[0]);
    const std::string folder = path.substr(0, path.size() - strlen(kLevelScriptName));
    if (path.size() > kLevelPathChars || !IsFolder(folder)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level", path.c_str());
        return false;
    }
    std::string user;
    if (gCacheScript) {
        user = UserPart(gCacheScript);
    } else {
        std::string old;
        if (plat_ReadFileToString(path.c_str(), &old)) user = UserPart(old.c_str());
    }
    const std::string text = qvx7_MakeLevelScript(gMeshFile) + user;
    if (qvx7_WriteWholeFile(path.c_str(), text.data(), text.size())) return true;
    qvx7_MessageAboutQuotedObject("-- Could not save the level", path.c_str());
    return false;
}

void qvx7_SaveLevel_s(const char *name)
{
    qvx7_SaveLevel(name);
}

void qvx7_SetLevelName_s(const char *name)
{
    snprintf(currentLevelFolder, sizeof currentLevelFolder, "%s%s/", routePath, name);
}

char *qvx7_GetLevelName__s(void)
{
    const size_t route = strlen(routePath), length = strlen(currentLevelFolder);
    std::string rest = currentLevelFolder + (route < length ? route : length);
    if (!rest.empty()) rest.pop_back();
    if (rest.size() > 1023) rest.resize(1023);
    return qvx7_CopyText(rest.c_str());
}

void qvx7_UpdateScript_s(const char *path)
{
    const std::string full = std::string(routePath) + path;
    std::string text;
    if (full.size() > kLevelPathChars || !plat_ReadFileToString(full.c_str(), &text)) return;
    const size_t start = qvx7_UserPartStart(text.c_str());
    const std::string user = start == std::string::npos ? text.c_str() : text.c_str() + start;
    qvx7_ExecuteLua(user.c_str());
    SetCacheScript(std::string("-- Begin of auto-script\n") + kEndOfAutoScript + "\n" + user);
}
