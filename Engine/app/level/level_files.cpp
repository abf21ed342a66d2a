// Levels: loading a level folder's "load script.lua", saving it, and the editor's level commands.
//
// Where a save puts the level mesh, one rule: after a save, everything the level script loads of the
// mesh lies in the level's own folder, under a path below the application folder as the load looks it
// up. A text model file there that a level load read whole (or a save wrote) and that holds the mesh
// as the save would write it stays; any other mesh (a new level's, an imported or exported file's, one
// loaded from another folder or from outside the application folder) goes into one of the level's own mesh files, "level mesh a.wtf" / "b" / "c". Folders and
// files are compared as what they are on disk (qvx7_SameLevelFolder, qvx7_ResolvedLevelPath). A save writes nothing but the level
// script and an own mesh file: never the path of a file the user imported, never into another folder,
// never over a file the user may not write or an existing own mesh file the script does not load,
// unless a save that was stopped left it (it marks its own mesh files until it is done).
// What the load could not read whole is kept as level_save_rule.h says, and a script that would not
// compile is never written. A failure names the file and leaves the old files as they were.
#include "app/level/level_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/level/level_globals.h"
#include "app/level/level_mesh_file.h"
#include "app/level/level_paths.h"
#include "app/level/level_save_rule.h"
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

enum { kLevelPathChars = 1023 };  // longest script path a save or script update takes

// The text after the marker, or the empty text when there is none.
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

// Writes both files whole beside their places before either is renamed into place, then puts them in
// as a set (plat_CommitTogether), the mesh file first: it is new or one the script on disk does not
// load, so a crash at any point leaves the old script with its old mesh or the new script with its new
// one, and the mesh file is marked before it stands in its place, so that the next save removes it
// when the script did not go in. Each is synced before its rename and its folder after, so that a
// power cut cannot leave a script naming a mesh whose bytes were lost. The new mesh file takes the
// mode of the one it replaces, `meshModeOf` (none when null), as the script takes its old one's.
// False, with `failed` naming the file, when one cannot be written.
bool WriteLevelFiles(const LevelMeshFile &mesh, const char *meshModeOf, const std::string &scriptPath,
                     const std::string &script, std::string *failed)
{
    std::unique_ptr<plat_WholeFileWriter> meshWriter;
    std::vector<plat_WholeFileWriter *> set;
    std::vector<std::string> paths;
    *failed = mesh.path;
    if (!mesh.text.empty()) {
        meshWriter.reset(new plat_WholeFileWriter(mesh.path.c_str(), true, meshModeOf));
        if (!meshWriter->Write(mesh.text.data(), mesh.text.size())) return false;
        set.push_back(meshWriter.get());
        paths.push_back(mesh.path);
    }
    plat_WholeFileWriter scriptWriter(scriptPath.c_str(), true);
    *failed = scriptPath;
    if (!scriptWriter.Write(script.data(), script.size())) return false;
    set.push_back(&scriptWriter);
    paths.push_back(scriptPath);
    size_t notIn = 0;
    if (plat_CommitTogether(set, &notIn)) return true;
    *failed = paths[notIn];
    return false;
}

// Removes the new files that saves of the level's script and own mesh files left, and their marks
// of files in a save too when marksToo.
void RemoveLeftoverSaves(const std::string &folder, const std::string &script, bool marksToo = true)
{
    void (*remove)(const char *) = marksToo ? plat_RemoveLeftoverSaves : plat_RemoveLeftoverWrites;
    remove(script.c_str());
    for (const char *own : kLevelMeshNames) remove((folder + own).c_str());
}

// The user part the save keeps. Saving the current level keeps its script's user part as it is on
// disk now, with what was added while the level was open; saving under another name carries the
// cached one along. The cached text also stands in for a script on disk that has no marker (one
// that lost it while the level was open is not replaced at all: qvx7_MayReplaceLevelScript).
bool KeepsDiskUserPart(const std::string &folder, const std::string &old)
{
    const bool current = currentLevelFolder[0] && qvx7_SameLevelFolder(qvx7_NormalLevelPath(currentLevelFolder), folder);
    return current && qvx7_UserPartStart(old.c_str()) != std::string::npos;
}

std::string KeptUserPart(const std::string &folder, const std::string &old)
{
    return UserPart(KeepsDiskUserPart(folder, old) ? old.c_str() : gCacheScript ? gCacheScript : old.c_str());
}

// The script a save writes: the generated part from the scene, less what the kept user part makes
// again at every load, then that user part. The mesh file, empty or in `folder`, goes by its name
// there.
std::string SavedLevelScript(const std::string &folder, const std::string &old, const std::string &meshPath)
{
    const std::string user = KeptUserPart(folder, old);
    qvx7_SetWrittenOwnCode(folder, user, KeepsDiskUserPart(folder, old));
    const std::string generated = qvx7_MakeLevelScript(folder.c_str(), meshPath.empty() ? "" : meshPath.c_str() + folder.size());
    qvx7_ClearWrittenOwnCode();
    return generated + user;
}

// The console line for code the update command took in from `text` (its user part from `start`, the
// whole text with no marker) that stopped with the Lua error `error`: with the line of the file it
// stopped at when the error names one in that code. The run text holds the begin line and the marker
// line before the user part, which starts on the file's marker line (its first line with none).
std::string TakenInCodeStopped(const std::string &text, size_t start, const std::string &error)
{
    static const char kWhere[] = "[string \"line\"]:";
    const size_t userLine = start == std::string::npos ? 1 : std::count(text.begin(), text.begin() + start, '\n') + 1;
    const size_t lastLine = std::count(text.begin(), text.end(), '\n') + 1;
    long runLine = 0;
    if (error.compare(0, sizeof kWhere - 1, kWhere) == 0) runLine = strtol(error.c_str() + sizeof kWhere - 1, nullptr, 10);
    const long fileLine = runLine - 3 + long(userLine);
    if (runLine <= 0 || fileLine < long(userLine) || fileLine > long(lastLine))
        return "-- The update command's code stopped; saves do not write it:";
    return "-- The update command's code stopped at line " + std::to_string(fileLine) + " of the file; saves do not write it:";
}

}  // namespace

void qvx7_RestartGame(void)
{
    tintColor[0] = baseCol1;
    tintColor[1] = baseCol2;
    tintColor[2] = baseCol3;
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
    const bool fits = length >= 0 && size_t(length) < sizeof script;
    // A script that opens but cannot be read (a folder of that name) counts as missing.
    std::string text;
    if (fits && plat_ReadFileToString(script, &text)) {
        // A session that only loads the level (a game) cleans up after a save that was stopped; the
        // marks wait for the next save, which alone tells a stopped save's mesh file by them.
        RemoveLeftoverSaves(folder, script, false);
        snprintf(currentLevelFolder, sizeof currentLevelFolder, "%s", folder);
        SetCacheScript(text);
        qvx7_StartLevelLoadRecord(folder, qvx7_NormalLevelPath(script), text);
        std::string error;
        qvx7_ExecuteLuaScriptText(qvx7_LevelScriptToRun(text), &error);
        qvx7_EndLevelLoadRecord(qvx7_NormalLevelPath(script), text, error);
        qvx7_AddFileToLoadedList(qvx7_PathWithoutRoutePath(script));
    } else {
        qvx7_ErrorFileNotFound(fits ? script : folder);
        qvx7_RecordFailedLevelLoad(folder, fits ? script : folder);
    }
    qvx7_RestartGame();
}

static bool level_Save(const char *name)
{
    const std::string folder = qvx7_NormalLevelPath(std::string(routePath) + name + kDirectoryDevider);
    const std::string path = folder + kLevelScriptName;
    if (qvx7_LevelLoadUnderWay()) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: a level load is under way, and has not read it whole",
                                      folder.c_str());
        return false;
    }
    if (path.size() > kLevelPathChars || !IsFolder(folder)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: no such folder", folder.c_str());
        return false;
    }
    if (!qvx7_MayReplaceFile(path)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: the file may not be written", path.c_str());
        return false;
    }
    // The script has no other name to go to, and a new file in place of a link would leave the script
    // it leads to, which other levels may share, old without a word: as the mesh saves, refuse.
    struct stat status;
    if (lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: the script's name is a link to another file; save the level "
                                      "to another folder or make the script a file of its own:",
                                      path.c_str());
        return false;
    }
    std::string old;
    plat_ReadFileToString(path.c_str(), &old);
    if (!qvx7_MayReplaceLevelScript(folder, path, old) || !qvx7_MayWriteUserPart(KeptUserPart(folder, old))) return false;
    const std::vector<std::string> loaded = qvx7_LevelScriptMeshPaths(old, folder);
    qvx7_RemoveStoppedSaveMeshFiles(folder, loaded);
    LevelMeshFile mesh;
    if (!qvx7_ChooseLevelMeshFile(folder, loaded, &mesh)) return false;
    const std::string script = SavedLevelScript(folder, old, mesh.path);
    std::string error;
    if (!qvx7_LevelScriptCompiles(script, &error)) {
        qvx7_MessageAboutQuotedObject(("-- Could not save the level: the script would not compile (" + error + "):").c_str(),
                                      path.c_str());
        return false;
    }
    RemoveLeftoverSaves(folder, path);
    const std::vector<std::string> replaced = qvx7_ReplacedLevelMeshFiles(folder, loaded, mesh.path);
    for (const std::string &file : replaced) plat_MarkAsInSave(file.c_str());
    std::string failed;
    if (!WriteLevelFiles(mesh, replaced.empty() ? nullptr : replaced[0].c_str(), path, script, &failed)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: could not write", failed.c_str());
        qvx7_RemoveStoppedSaveMeshFiles(folder, loaded);  // a new mesh file in place before the script failed
        RemoveLeftoverSaves(folder, path);
        return false;
    }
    qvx7_RecordSavedLevelScript(folder, script);
    if (!mesh.path.empty()) {
        snprintf(gMeshFile, sizeof gMeshFile, "%s", mesh.path.c_str());
        qvx7_RecordSavedMeshFile(mesh.path);
    }
    for (const std::string &file : replaced) unlink(file.c_str());
    RemoveLeftoverSaves(folder, path);  // the marks, now that the save is done
    return true;
}

bool qvx7_SaveLevel(const char *name)
{
    if (level_Save(name))
        return true;
    gFailedLevelSaves++;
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
    const std::string script = std::string(kBeginOfAutoScript) + "\n" + kEndOfAutoScript + "\n" + user;
    std::string error;
    const bool takenIn = qvx7_RunTakenInCode(qvx7_NormalLevelPath(full), script, &error);
    if (!error.empty()) qvx7_MessageAboutQuotedObject(TakenInCodeStopped(text, start, error).c_str(), qvx7_NormalLevelPath(full).c_str());
    if (takenIn) SetCacheScript(script);
}
