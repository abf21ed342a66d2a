// Levels: loading a level folder's "load script.lua", saving it, and the editor's level commands.
#include "app/level/level_files.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "app/level/level_mesh_file.h"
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

// Writes both files whole beside their places before either is renamed into place, the mesh file
// first: it is new or one the script on disk does not load, so a crash at any point leaves the old
// script with its old mesh or the new script with its new one.
bool WriteLevelFiles(const LevelMeshFile &mesh, const std::string &scriptPath, const std::string &script)
{
    std::unique_ptr<plat_WholeFileWriter> meshWriter;
    if (!mesh.text.empty()) {
        meshWriter.reset(new plat_WholeFileWriter(mesh.path.c_str()));
        if (!meshWriter->Write(mesh.text.data(), mesh.text.size())) return false;
    }
    plat_WholeFileWriter scriptWriter(scriptPath.c_str());
    return scriptWriter.Write(script.data(), script.size()) && (!meshWriter || meshWriter->Commit()) &&
           scriptWriter.Commit();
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
    std::string old;
    plat_ReadFileToString(path.c_str(), &old);
    const std::string user = UserPart(gCacheScript ? gCacheScript : old.c_str());
    LevelMeshFile mesh;
    if (!qvx7_ChooseLevelMeshFile(folder, old, &mesh)) return false;
    plat_RemoveLeftoverSaves(path.c_str());
    for (const char *own : kLevelMeshNames) plat_RemoveLeftoverSaves((folder + own).c_str());
    if (!mesh.path.empty()) plat_RemoveLeftoverSaves(mesh.path.c_str());
    if (!WriteLevelFiles(mesh, path, qvx7_MakeLevelScript(mesh.path.c_str()) + user)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level", path.c_str());
        return false;
    }
    if (!mesh.path.empty()) snprintf(gMeshFile, sizeof gMeshFile, "%s", mesh.path.c_str());
    qvx7_RemoveUnusedLevelMeshFiles(folder, mesh.path);
    return true;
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
