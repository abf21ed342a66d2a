// What a level load could not read, and what a save may therefore not replace or remove.
#include "app/level/level_save_rule.h"

#include <lua.hpp>

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/level/level_globals.h"
#include "app/level/level_mesh_file.h"
#include "app/level/level_paths.h"
#include "app/level/level_script.h"
#include "app/level/level_text_loaders.h"
#include "mesh/mesh_globals.h"
#include "meshfiles/text_model_file.h"
#include "model/gl/fonts.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "scene/scene_clear.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

namespace {

// A level script's text that runs: that of a level load (a level script may load another level,
// whose load runs inside it), or one run with no level load running (the update command's code
// taken in, loadScript of a level script), which adds to the scene as it stands.
struct RunningLoad {
    std::string script;   // its level script (normal)
    unsigned sceneClears;  // gSceneClears once its own clear was done
    bool loadsAnother;    // its script loaded another level
    bool ownCodeRuns;     // its script is past its marker line: the level's own code runs
    std::string asSaved;  // what a save would have written of the level when its own code began
    bool levelLoad;       // a level load's; else run with no level load running
    bool madeOwnThings;   // its own code made things that saves leave out
    uint32_t ownCode;     // which own code it is (OwnCodeId of its user part)
    bool ownCodeRanStop;  // its own code ran a script file or a text that stopped
    bool generatedDone = false;  // its generated part ran and was checked (GeneratedPartTaken)
    bool recordsLoad = false;    // a level script run with no level load running that counts as loading it
    size_t filesNotFoundBefore = 0;  // files not found before a run that records a load began
    bool fromClearedScene = true;    // it began on a cleared scene (a level load clears it first)
};
std::vector<RunningLoad> gRunningLoads;

// The user parts whose code has run this session, each once: a made thing names the one that made
// it by its place here plus one, so that a save tells whether the code it writes makes it again.
// Blank lines and spaces around the code do not make other code (the update command's text puts a
// line break before the part it takes in).
std::vector<std::string> gOwnCodeTexts;

uint32_t OwnCodeId(std::string userPart)
{
    static const char kBlank[] = " \t\r\n";
    userPart.erase(0, std::min(userPart.find_first_not_of(kBlank), userPart.size()));
    userPart.erase(userPart.find_last_not_of(kBlank) + 1);
    const auto found = std::find(gOwnCodeTexts.begin(), gOwnCodeTexts.end(), userPart);
    if (found != gOwnCodeTexts.end()) return uint32_t(found - gOwnCodeTexts.begin()) + 1;
    gOwnCodeTexts.push_back(userPart);
    return uint32_t(gOwnCodeTexts.size());
}

uint32_t OwnCodeOf(const std::string &text)
{
    const size_t start = qvx7_UserPartStart(text.c_str());
    return OwnCodeId(start == std::string::npos ? std::string() : text.substr(start));
}

// The own code whose last run stopped (a level load's user part, the update command's code taken
// in), each with the file it came from and the line a save that would write it gives: every load of
// a level saved with it would stop there too, so no save writes it. A run of that code that goes whole
// forgets it.
struct StoppedOwnCode {
    uint32_t ownCode;
    std::string path;
    const char *refusal;
};
std::vector<StoppedOwnCode> gStoppedOwnCodes;

void RecordOwnCodeRun(uint32_t ownCode, bool stopped, const std::string &path, const char *refusal)
{
    gStoppedOwnCodes.erase(std::remove_if(gStoppedOwnCodes.begin(), gStoppedOwnCodes.end(),
                                          [ownCode](const StoppedOwnCode &known) { return known.ownCode == ownCode; }),
                           gStoppedOwnCodes.end());
    if (stopped) gStoppedOwnCodes.push_back({ownCode, path, refusal});
}

// A script file or a text that the innermost run's own code ran stopped: the run's own code did not
// run whole.
void NoteOwnCodeRanStop(void)
{
    if (!gRunningLoads.empty() && gRunningLoads.back().ownCodeRuns) gRunningLoads.back().ownCodeRanStop = true;
}

// The open level as its load ran it: its folder (normal) and its own code; and the generated parts
// of its script this session read or wrote: the load's and each save's into its folder. A text
// editor open since the load may write back any of them with the user's code below the marker.
std::string gOpenLevelFolder;
uint32_t gOpenLevelOwnCode = 0;
std::vector<std::string> gOpenLevelGeneratedParts;

// The part of a level script before its user part (all of it with no marker), its line ends as
// line feeds: an editor that writes CRLF line ends changed no line of it.
std::string GeneratedPart(const std::string &text)
{
    const size_t start = qvx7_UserPartStart(text.c_str());
    std::string part = start == std::string::npos ? text : text.substr(0, start);
    for (size_t at = part.find("\r\n"); at != std::string::npos; at = part.find("\r\n", at)) part.erase(at, 1);
    return part;
}

// The own code the save under way writes (0 with no save under way), and the open level's own code
// when the save writes into its folder the user part on disk.
uint32_t gWrittenOwnCode = 0;
uint32_t gWrittenOpenLevelCode = 0;

bool LevelLoadRuns(void)
{
    for (const RunningLoad &load : gRunningLoads)
        if (load.levelLoad) return true;
    return false;
}

// The run whose own code makes what `make` makes now: the outermost one past its marker line since
// the last level load started (a load starts the scene anew), since every run of that code runs the
// scripts inside it again; nullptr when none is.
RunningLoad *MakingRun(void)
{
    RunningLoad *making = nullptr;
    for (size_t i = gRunningLoads.size(); i-- > 0;) {
        if (gRunningLoads[i].ownCodeRuns) making = &gRunningLoads[i];
        if (gRunningLoads[i].levelLoad) break;
    }
    return making;
}

// The mesh files the scripts of the loads inside the outermost one name.
std::vector<std::string> gInnerLoadMeshPaths;

void KeepScript(const char *why, const std::string &path)
{
    gLevelScriptKeepers.push_back({why, path});
    qvx7_MessageAboutQuotedObject(why, path.c_str());
}

// Keeps the script for `why` with one console line, however often the load runs into it.
void KeepScriptOnce(const char *why, const std::string &path)
{
    for (const LevelUnreadFile &kept : gLevelScriptKeepers)
        if (kept.why == why && kept.path == path) return;
    KeepScript(why, path);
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

// The content lines with each text box's font given by both its images. A save names a box's font
// by its first image, and adds a line naming it by both only when another font the save lists shares
// that image: a font loaded beside it changes those lines, not the box.
std::string TextboxFontsByBothImages(const std::string &lines)
{
    static const char kFontLine[] = "setText_boxInfo(gTextboxes[";
    std::string out;
    for (size_t at = 0; at < lines.size();) {
        const size_t end = std::min(lines.find('\n', at), lines.size() - 1) + 1;
        const std::string line = lines.substr(at, end - at);
        if (line.compare(0, sizeof kFontLine - 1, kFontLine) != 0 || line.find("QVX7_FONT") == std::string::npos) out += line;
        at = end;
    }
    for (uint32_t i = 0; i < gNumTextboxes; i++) {
        const Font *font = gTextboxes[i].font;
        out += "text box font ";
        if (font) out += std::string(font->textureName1) + '\n' + font->textureName2;
        out += '\n';
    }
    return out;
}

// What a save writes of the level, less what its own code makes again at every load (the objects,
// particle systems, sound emitters and groups it made), the camera and the font and sample lists:
// the level mesh and its file, the rest of the level's things and their groups, the scene settings
// and lights. Loading a sound or a font again, or placing the camera again, gives the same level.
std::string LevelAsSaved(void)
{
    std::string out = std::string(gMeshFile) + '\n';
    if (gMeshFile[0] || gNumVertices || gNumPaths) out += qvx7_TextModelFileText(1.0f, gMeshFileAnimations);
    return out + TextboxFontsByBothImages(qvx7_LevelContentLines());
}

// The generated part of the outermost level load's script (or, with none, of the outermost level
// script loadScript runs) has run (up to its marker, or whole when no own code follows): a call of it
// that was refused (a key this build does not know, a light, object or name that is not there, a
// value the setter does not take as given) left the scene other than the script says, and a save
// would drop that line. The script is kept as for one that stopped.
// A load inside another is not checked: the outer script is kept for loading it.
void GeneratedPartTaken(RunningLoad &load)
{
    auto outermost =
        std::find_if(gRunningLoads.begin(), gRunningLoads.end(), [](const RunningLoad &run) { return run.levelLoad; });
    if (outermost == gRunningLoads.end())
        outermost = std::find_if(gRunningLoads.begin(), gRunningLoads.end(), [](const RunningLoad &run) { return run.recordsLoad; });
    if (load.generatedDone || outermost == gRunningLoads.end() || &load != &*outermost) return;
    load.generatedDone = true;
    int line = 0;
    if (qvx7_RefusedCallsSinceWatch(&line) == 0) return;
    const std::string why = "-- A call at line " + std::to_string(line) +
                            " of the level script's generated part was refused; saves keep it as it is:";
    KeepScript(why.c_str(), load.script);
}

// The level's own code began: what the level is as saved, to tell at the end of the load what the
// own code changed of it.
int l_levelOwnCodeBegins(lua_State *)
{
    if (gRunningLoads.empty() || gRunningLoads.back().ownCodeRuns) return 0;
    GeneratedPartTaken(gRunningLoads.back());
    gRunningLoads.back().ownCodeRuns = true;
    gRunningLoads.back().asSaved = LevelAsSaved();
    return 0;
}
constexpr char kOwnCodeCall[] = "qvx7_LevelOwnCodeBegins";

// A level script's text starts with no level load running: it is recorded as a load's own code is,
// but adds to the record of the last load instead of starting one.
void StartRunOutsideLoad(const std::string &path, const std::string &text)
{
    gRunningLoads.push_back({path, gSceneClears, false, false, std::string(), false, false, OwnCodeOf(text), false});
}

// Ends the run StartRunOutsideLoad started. What the text's own code changed of the level, beyond
// what it made, is kept as a load's own code's changes are: saves into the loaded level's folders and
// into the folder of the script (`folder`, when it is one) are refused until the next level load. A
// level load inside the run made the scene that level's: its own record tells.
void EndRunOutsideLoad(const std::string &folder)
{
    const RunningLoad ending = gRunningLoads.back();
    gRunningLoads.pop_back();
    if (ending.loadsAnother || !ending.ownCodeRuns || LevelAsSaved() == ending.asSaved) return;
    KeepScript("-- The level script's own code changes the level; saves keep it as it is:", ending.script);
    if (!folder.empty()) gLoadedLevelFolders.push_back(folder);
}

std::string FolderOf(const std::string &normal)
{
    return normal.substr(0, normal.rfind('/') + 1);
}

// Why the mesh file at path cannot be read at all, as the disk has it now; nullptr when it can. A
// file that cannot be opened (its mode, a folder by that name) may hold the whole mesh: like one not
// found, the script that loads it stays, so that the level gets it back once it can be read.
const char *MeshFileNotReadable(const std::string &path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0) return "-- Not found; saves keep the level script that loads it:";
    FILE *file = S_ISREG(info.st_mode) ? fopen(path.c_str(), "rb") : nullptr;
    if (!file) return "-- Could not open; saves keep the level script that loads it:";
    fclose(file);
    return nullptr;
}

// The identity of the regular file at path; false when there is none.
bool IdentityOf(const std::string &path, LevelFileIdentity *identity)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    *identity = {info.st_dev, info.st_ino, info.st_size, info.st_mtim};
    return true;
}

bool SameFile(const LevelFileIdentity &a, const LevelFileIdentity &b)
{
    return a.device == b.device && a.inode == b.inode && a.size == b.size && a.modified.tv_sec == b.modified.tv_sec &&
           a.modified.tv_nsec == b.modified.tv_nsec;
}

// Each mesh file an import was given while the scripts ran was read whole, or the save keeps it (or
// the script, when the file could not be read at all, its path refused or the disk now lacks it). One
// read whole is recorded as the file it is, unless it changed while the script ran: then what was
// read may not be what lies there. A file the scripts' texts name (`named`) that no call read (a line
// commented out, a branch not taken) was not read by this load, whatever an earlier one read of it.
void RecordMeshFiles(const std::vector<std::string> &named)
{
    for (const std::string &path : named) gLevelMeshFilesReadWhole.erase(qvx7_ResolvedLevelPath(path));
    for (const MeshFileImport &import : gMeshFileImports) {
        const std::string path = qvx7_NormalLevelPath(import.path);
        LevelFileIdentity now;
        const auto before = gLevelMeshFilesBeforeLoad.find(qvx7_ResolvedLevelPath(path));
        const char *why = MeshFileNotReadable(path);
        if (!why && import.outcome == MeshImportOutcome::kNotOpened)
            why = "-- Nothing read from the mesh file; saves keep the level script that loads it:";
        if (why) KeepScript(why, path);
        else if (qvx7_IsUnreadMeshFile(path)) gLevelUnreadMeshFiles.push_back(path);
        else if (before != gLevelMeshFilesBeforeLoad.end() && IdentityOf(path, &now) && SameFile(now, before->second))
            gLevelMeshFilesReadWhole[qvx7_ResolvedLevelPath(path)] = now;
    }
}

// A script that is not blank and has no marker is all its author's own code (objects made by plain
// calls, game functions): a save could keep it only behind a generated part that makes its things
// again, so it is neither replaced nor left out of a copy.
bool IsHandWritten(const char *text)
{
    return text[strspn(text, " \t\r\n")] != '\0' && qvx7_UserPartStart(text) == std::string::npos;
}

// Why the file at path (normal) is not the very mesh file this session read whole or saved, as a
// console line about a file kept; nullptr when it is.
const char *NotReadWhole(const std::string &path)
{
    LevelFileIdentity now;
    const auto read = gLevelMeshFilesReadWhole.find(qvx7_ResolvedLevelPath(path));
    if (qvx7_IsUnreadMeshFile(path)) return "-- The mesh file did not read whole and was kept:";
    if (read == gLevelMeshFilesReadWhole.end()) return "-- Not read whole by this session; the mesh file was kept:";
    if (!IdentityOf(path, &now) || !SameFile(now, read->second)) return "-- Changed on disk since it was read; the mesh file was kept:";
    return nullptr;
}

// Whether the folder is one whose level the last load loaded.
bool LoadedFolder(const std::string &folder)
{
    for (const std::string &loaded : gLoadedLevelFolders)
        if (qvx7_SameLevelFolder(folder, loaded)) return true;
    return false;
}

// The mesh files the level script `text` in `folder` names, as they are before its load.
void RecordMeshFilesBeforeLoad(const std::string &text, const char *folder)
{
    for (const std::string &path : qvx7_LevelScriptMeshPaths(text, qvx7_NormalLevelPath(folder))) {
        LevelFileIdentity identity;
        if (IdentityOf(path, &identity)) gLevelMeshFilesBeforeLoad.emplace(qvx7_ResolvedLevelPath(path), identity);
    }
}

// A load of a level script begins to record what it reads: the mesh files its script names as they
// are, and the mesh imports, files not found and refused calls from here on.
void BeginReadRecord(RunningLoad &run, const std::string &text, const char *folder)
{
    RecordMeshFilesBeforeLoad(text, folder);
    gMeshFileImports.clear();
    gInnerLoadMeshPaths.clear();
    run.filesNotFoundBefore = qvx7_FilesNotFound().size();
    qvx7_SetLevelLoadRunning(true);
    qvx7_WatchRefusedCalls();
}

// The load of the level script at path (normal) with `text` ended: what it could not read keeps the
// script, and the mesh files it read whole are known as such.
void EndReadRecord(const RunningLoad &run, const std::string &path, const std::string &text)
{
    qvx7_SetLevelLoadRunning(false);
    const std::vector<std::string> &notFound = qvx7_FilesNotFound();
    for (size_t i = std::min(run.filesNotFoundBefore, notFound.size()); i < notFound.size(); i++)
        KeepScript("-- Not found; saves keep the level script that names it:", notFound[i]);
    std::vector<std::string> named = qvx7_LevelScriptMeshPaths(text, FolderOf(path));
    named.insert(named.end(), gInnerLoadMeshPaths.begin(), gInnerLoadMeshPaths.end());
    RecordMeshFiles(named);
    for (const std::string &mesh : gLevelUnreadMeshFiles)
        qvx7_MessageAboutQuotedObject("-- The mesh file did not read whole; saves keep it as it is:", mesh.c_str());
}

// Whether `part` is a generated part of the open level's script this session read or wrote: any
// other on disk is a hand edit that a save would write the scene's lines over.
bool SessionWroteOrRead(const std::string &part)
{
    return std::find(gOpenLevelGeneratedParts.begin(), gOpenLevelGeneratedParts.end(), part) != gOpenLevelGeneratedParts.end();
}

// Whether the scene holds nothing a level script would add to: no things, no level mesh, no paths.
// The lights, the camera and the scene settings are set whole by every level script.
bool SceneCleared(void)
{
    return gAllEntities.count <= uint32_t(kFixedRootEntries) && gNumVertices == 0 && gNumPaths == 0 && !gMeshFile[0];
}

// Why a scene no level load built may not be saved (gScenesNotBuiltByLoad).
constexpr char kClearedByFailedLoad[] = "a level load that failed has cleared the scene since it was loaded:";
constexpr char kTextRanWithoutFolder[] = "a level script's text ran with no level script file to give its folder, so the "
                                         "scene is not a level as its load builds it; open a level or clear the scene first:";
constexpr char kTextLoadedWithoutFolder[] = "a level script's text was loaded with no level script file to give its folder, and "
                                            "the function its loader answered may run at any time; open a level first:";
constexpr char kRunOnOtherScene[] = "loadScript ran its script on a scene that held other things; open the level or clear "
                                    "the scene first:";
constexpr char kScriptNotRead[] = "loadScript could not read its script, which saves keep as it is:";

// A cleared scene holds nothing that a text run without a folder, or loadScript on another scene,
// made: those refusals end with the scene they were about. The others are about files on disk.
void ForgetClearedScenesNotBuilt(void)
{
    const auto cleared = [](const LevelSceneNotBuilt &scene) {
        return (scene.why == kTextRanWithoutFolder || scene.why == kRunOnOtherScene) && scene.sceneClears != gSceneClears;
    };
    gScenesNotBuiltByLoad.erase(std::remove_if(gScenesNotBuiltByLoad.begin(), gScenesNotBuiltByLoad.end(), cleared),
                                gScenesNotBuiltByLoad.end());
}

// Saves into `folder` fail for `why` until a level is opened (or, for what the scene holds, until it is cleared).
void NoteSceneNotBuilt(const std::string &folder, const char *why)
{
    ForgetClearedScenesNotBuilt();
    for (const LevelSceneNotBuilt &scene : gScenesNotBuiltByLoad)
        if (scene.why == why && scene.folder == folder) return;
    gScenesNotBuiltByLoad.push_back({folder, why, gSceneClears});
}

// A level script that loads another level leaves the scene holding that level and what the rest of
// the script adds: what neither level's load builds. The outer load's record goes on through the
// inner one, which adds to it, so that saves into either folder keep the files as they are.
void StartInnerLoad(const char *folder, const std::string &text)
{
    RunningLoad &outer = gRunningLoads.back();
    if (!outer.loadsAnother) KeepScript("-- The level script loads another level; saves keep it as it is:", outer.script);
    outer.loadsAnother = true;
    RecordMeshFilesBeforeLoad(text, folder);
    const std::vector<std::string> named = qvx7_LevelScriptMeshPaths(text, qvx7_NormalLevelPath(folder));
    gInnerLoadMeshPaths.insert(gInnerLoadMeshPaths.end(), named.begin(), named.end());
    gLoadedLevelFolders.push_back(qvx7_NormalLevelPath(folder));
}

// A level script loadScript ran with no level load running ends: it is recorded as a level load's
// is, unless it loaded another level, whose load recorded the scene; saves into its folder then
// follow that record.
void EndLoadOutsideLoad(const std::string &path, const std::string &text, const std::string &error)
{
    RunningLoad &run = gRunningLoads.back();
    if (!run.loadsAnother) {
        if (const char *why = ScriptStopped(text, error)) KeepScript(why, path);
        else GeneratedPartTaken(run);
        if (!run.fromClearedScene) {
            qvx7_MessageAboutQuotedObject("-- The level script ran on a scene that held other things; saves into its level "
                                          "fail until a level is opened or the scene is cleared:", path.c_str());
            NoteSceneNotBuilt(FolderOf(path), kRunOnOtherScene);
        } else if (gSceneClears != run.sceneClears) {
            KeepScript("-- The level script clears the scene; saves keep it as it is:", path);
        }
        EndReadRecord(run, path, text);
        gLoadedLevelFolders.push_back(FolderOf(path));
    }
    EndRunOutsideLoad(FolderOf(path));
}

// The script files running inside one another, and whether each is a level script, with its text.
struct RunningScriptFile {
    bool levelScript;
    bool inLevelLoad;  // it started while a level load ran
    std::string text;
};
std::vector<RunningScriptFile> gScriptFiles;

// qvx7_LevelFolder(): the folder of the level script that runs (the innermost), as scripts name files
// ("Data/Levels/a/"). Only a level script's run registers a folder: with none running (a level
// script's text run by dofile, loadstring, require or qvx7_ExecuteLua_s_i, which qvx7_NoteChunkTextLoads
// told of), the empty text, the application folder, as script paths start.
int l_levelFolder(lua_State *L)
{
    lua_pushstring(L, gRunningLoads.empty() ? "" : qvx7_PathRelativeToRoute(FolderOf(gRunningLoads.back().script).c_str()));
    return 1;
}

// A load that begins on a cleared scene (a level load, loadScript of a level script with nothing in
// the scene) opens that level: what earlier loads could not read is forgotten, and its record begins.
void StartLoadOnClearedScene(const char *folder, const std::string &text)
{
    gOpenLevelFolder = qvx7_NormalLevelPath(folder);
    gOpenLevelOwnCode = gRunningLoads.back().ownCode;
    gOpenLevelGeneratedParts.assign(1, GeneratedPart(text));
    // The files this session read whole or saved stay known across loads: each counts only while it
    // is still that very file, so a save over another level (save as) replaces its mesh file as it
    // replaces its script, and saves into a folder not loaded do not use up its own file names.
    std::map<std::string, LevelFileIdentity> readWhole;
    readWhole.swap(gLevelMeshFilesReadWhole);
    qvx7_ResetLevelGlobals();
    gLevelMeshFilesReadWhole.swap(readWhole);
    // What the mesh import knew comes from earlier loads: a level's mesh file is the one its load reads.
    qvx7_ForgetMeshFile();
    gMeshFilesReadInPart.clear();
    gLoadedLevelFolders.assign(1, qvx7_NormalLevelPath(folder));
    BeginReadRecord(gRunningLoads.back(), text, folder);
}

// A level script run as a script file (loadScript of its path) runs as a level load runs it: the
// call on its marker line tells where its own code begins. While a level loads, it loads that level
// inside the load; with none running, it adds to the scene as it stands.
std::string ScriptFileStarts(const char *path, const std::string &text)
{
    gScriptFiles.push_back({qvx7_IsLevelScript(text), LevelLoadRuns(), text});
    const RunningScriptFile &file = gScriptFiles.back();
    if (!file.levelScript) return text;
    const std::string normal = qvx7_NormalLevelPath(path);
    if (file.inLevelLoad) {
        qvx7_StartLevelLoadRecord(FolderOf(normal).c_str(), normal, text);
    } else {
        const bool cleared = SceneCleared();
        StartRunOutsideLoad(normal, text);
        gRunningLoads.back().recordsLoad = true;
        gRunningLoads.back().fromClearedScene = cleared;
        if (cleared) StartLoadOnClearedScene(FolderOf(normal).c_str(), text);
        else BeginReadRecord(gRunningLoads.back(), text, FolderOf(normal).c_str());
    }
    return qvx7_LevelScriptToRun(text);
}

// A level script run as a script file ends as it started. Another script file that stopped while a
// level loads left the level half made, as a level script that stops does.
void ScriptFileEnds(const char *path, const std::string &error)
{
    const RunningScriptFile ending = gScriptFiles.back();
    gScriptFiles.pop_back();
    const std::string normal = qvx7_NormalLevelPath(path);
    if (ending.levelScript && ending.inLevelLoad) qvx7_EndLevelLoadRecord(normal, ending.text, error);
    if (ending.levelScript && !ending.inLevelLoad) EndLoadOutsideLoad(normal, ending.text, error);
    if (ending.levelScript || error.empty()) return;
    NoteOwnCodeRanStop();
    if (!LevelLoadRuns()) return;
    KeepScriptOnce("-- A script the level script runs stopped; saves keep it as it is:", normal);
}

}  // namespace

void qvx7_InstallLevelLoadHooks(lua_State *L)
{
    g_qvx7_ScriptFileStarts = ScriptFileStarts;
    g_qvx7_ScriptFileEnds = ScriptFileEnds;
    if (!L) return;
    lua_register(L, kOwnCodeCall, l_levelOwnCodeBegins);
    lua_register(L, kLevelFolderCall, l_levelFolder);
    qvx7_WatchChunkLoaders(L);
}

void qvx7_NoteChunkTextLoads(const std::string &text, bool runsAtOnce)
{
    if (!gRunningLoads.empty() || !qvx7_HoldsBeginLine(text)) return;
    const char *why = runsAtOnce ? kTextRanWithoutFolder : kTextLoadedWithoutFolder;
    ForgetClearedScenesNotBuilt();
    for (const LevelSceneNotBuilt &scene : gScenesNotBuiltByLoad)
        if (scene.why == why) return;
    qvx7_OutputToConsole(runsAtOnce ? "-- A level script's text runs with no level script file to give its folder (open the "
                                      "level with loadLevel or loadScript): its own files are looked for at the application "
                                      "folder's top, and level saves fail until a level is opened or the scene is cleared"
                                    : "-- A level script's text was loaded with no level script file to give its folder (open "
                                      "the level with loadLevel or loadScript): run, it looks for its own files at the "
                                      "application folder's top, and level saves fail until a level is opened");
    NoteSceneNotBuilt(std::string(), why);
}

std::string qvx7_LevelScriptToRun(const std::string &text)
{
    const size_t start = qvx7_UserPartStart(text.c_str());
    if (start == std::string::npos || text.find_first_not_of(" \t\r\n", start) == std::string::npos) return text;
    std::string run = text;
    return run.insert(start - (sizeof kEndOfAutoScript - 1), std::string(kOwnCodeCall) + "() ");
}

bool qvx7_RunTakenInCode(const std::string &path, const std::string &script, std::string *error)
{
    StartRunOutsideLoad(path, script);
    qvx7_ExecuteLuaScriptText(qvx7_LevelScriptToRun(script), error);
    const RunningLoad &run = gRunningLoads.back();
    if (error->empty() && run.ownCodeRanStop) *error = "a script file or a text it ran stopped";
    RecordOwnCodeRun(run.ownCode, !error->empty(), path,
                     "-- Could not save the level: the update command's code it would write stopped; fix the file and take it in again:");
    const std::string open = currentLevelFolder[0] ? qvx7_NormalLevelPath(currentLevelFolder) : std::string();
    const bool openScript = qvx7_SameLevelFolder(FolderOf(path), open) && path == FolderOf(path) + kLevelScriptName;
    const bool loadedLevel = run.loadsAnother;
    const bool notInOpenScript = run.madeOwnThings && !loadedLevel && !open.empty() && !openScript;
    EndRunOutsideLoad(std::string());
    if (notInOpenScript) {
        KeepScript("-- The update command's code makes things the level script does not make; saves into the level keep it as it is:",
                   path);
        gLoadedLevelFolders.push_back(open);
    }
    return !loadedLevel;
}

void qvx7_NoteScriptTextStopped(void)
{
    NoteOwnCodeRanStop();
    for (size_t i = gRunningLoads.size(); i-- > 0;)
        if (gRunningLoads[i].levelLoad) {
            KeepScriptOnce("-- A text the level script runs as a script stopped; saves keep it as it is:", gRunningLoads[i].script);
            return;
        }
}

namespace {

// Whether the line that starts at `at` in text is the begin line whole.
bool BeginLineAt(const std::string &text, size_t at)
{
    const size_t end = at + sizeof kBeginOfAutoScript - 1;
    return text.compare(at, sizeof kBeginOfAutoScript - 1, kBeginOfAutoScript) == 0 &&
           (text.size() == end || text.compare(end, 1, "\n") == 0 || text.compare(end, 2, "\r\n") == 0);
}

}  // namespace

bool qvx7_IsLevelScript(const std::string &text)
{
    return BeginLineAt(text, 0);
}

bool qvx7_HoldsBeginLine(const std::string &text)
{
    for (size_t at = 0;; at++) {
        if (BeginLineAt(text, at)) return true;
        at = text.find('\n', at);
        if (at == std::string::npos) return false;
    }
}

uint32_t qvx7_RunningLevelOwnCode(void)
{
    const RunningLoad *making = MakingRun();
    return making ? making->ownCode : 0;
}

bool qvx7_MayWriteUserPart(const std::string &userPart)
{
    const uint32_t written = OwnCodeId(userPart);
    for (const StoppedOwnCode &stopped : gStoppedOwnCodes)
        if (stopped.ownCode == written) {
            qvx7_MessageAboutQuotedObject(stopped.refusal, stopped.path.c_str());
            return false;
        }
    return true;
}

void qvx7_SetWrittenOwnCode(const std::string &folder, const std::string &userPart, bool diskPart)
{
    gWrittenOwnCode = OwnCodeId(userPart);
    gWrittenOpenLevelCode = diskPart && qvx7_SameLevelFolder(folder, gOpenLevelFolder) ? gOpenLevelOwnCode : 0;
}

void qvx7_ClearWrittenOwnCode(void)
{
    gWrittenOwnCode = gWrittenOpenLevelCode = 0;
}

bool qvx7_LeftOutOfSave(uint32_t madeBy)
{
    if (!madeBy) return false;
    return !gWrittenOwnCode || madeBy == gWrittenOwnCode || madeBy == gWrittenOpenLevelCode;
}

void qvx7_NoteLevelOwnCodeMade(void)
{
    if (RunningLoad *making = MakingRun()) making->madeOwnThings = true;
}

void qvx7_StartLevelLoadRecord(const char *folder, const std::string &path, const std::string &text)
{
    const bool inner = LevelLoadRuns();
    if (inner) StartInnerLoad(folder, text);
    // Runs outside a level load that are under way see the scene become this level's.
    for (RunningLoad &run : gRunningLoads)
        if (!run.levelLoad) run.loadsAnother = true;
    gRunningLoads.push_back({path, gSceneClears, false, false, std::string(), true, false, OwnCodeOf(text), false});
    if (inner) return;
    StartLoadOnClearedScene(folder, text);
}

void qvx7_EndLevelLoadRecord(const std::string &path, const std::string &text, const std::string &error)
{
    if (const char *why = ScriptStopped(text, error)) KeepScript(why, path);
    else GeneratedPartTaken(gRunningLoads.back());
    // A load inside another clears the scene as it starts: the script that loaded it is kept for that.
    const RunningLoad ending = gRunningLoads.back();
    gRunningLoads.pop_back();
    // A script that stopped before its marker line did not run its own code: what that code does is
    // not known from this load.
    if (ending.ownCodeRuns)
        RecordOwnCodeRun(ending.ownCode, !error.empty() || ending.ownCodeRanStop, path,
                         "-- Could not save the level: the level's own code it would write stopped at its load; fix the file "
                         "and load the level again:");
    if (!ending.loadsAnother && gSceneClears != ending.sceneClears)
        KeepScript("-- The level script clears the scene; saves keep it as it is:", path);
    else if (!ending.loadsAnother && ending.ownCodeRuns && LevelAsSaved() != ending.asSaved)
        KeepScript("-- The level script's own code changes the level; saves keep it as it is:", path);
    if (LevelLoadRuns()) return;  // the outer load's script goes on
    EndReadRecord(ending, path, text);
}

bool qvx7_LevelLoadUnderWay(void)
{
    return LevelLoadRuns();
}

void qvx7_RecordFailedLevelLoad(const char *folder, const char *script)
{
    NoteSceneNotBuilt(qvx7_NormalLevelPath(currentLevelFolder), kClearedByFailedLoad);
    // A folder with no script at all holds nothing a save could destroy: a new level starts there.
    // Anything else of that name (a script that cannot be read, a folder, a name cut short) is kept.
    struct stat info;
    if (lstat(script, &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    KeepScript("-- Not found; saves keep the level script that names it:", script);
    gLoadedLevelFolders.push_back(qvx7_NormalLevelPath(folder));
}

bool qvx7_MayReplaceLevelScript(const std::string &folder, const std::string &path, const std::string &onDisk)
{
    ForgetClearedScenesNotBuilt();
    for (const LevelSceneNotBuilt &scene : gScenesNotBuiltByLoad)
        if (scene.folder.empty() || qvx7_SameLevelFolder(folder, scene.folder)) {
            qvx7_MessageAboutQuotedObject(("-- Could not save the level: " + std::string(scene.why)).c_str(), path.c_str());
            return false;
        }
    // A hand edit to the open level's generated part on disk would be lost under the scene's lines (a
    // script that lost its marker is refused below, by that). What the disk holds at this save
    // decides: an edit taken back on disk no longer stands in the way.
    if (qvx7_UserPartStart(onDisk.c_str()) != std::string::npos && !gOpenLevelFolder.empty() &&
        qvx7_SameLevelFolder(folder, gOpenLevelFolder) && !SessionWroteOrRead(GeneratedPart(onDisk))) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: its script's generated part changed on disk since the level "
                                      "was loaded; saves keep it as it is until the level is opened again or the edit is taken "
                                      "back:",
                                      path.c_str());
        return false;
    }
    if (!gLevelScriptKeepers.empty() && LoadedFolder(folder)) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: its load did not read", path.c_str());
        for (const LevelUnreadFile &unread : gLevelScriptKeepers) qvx7_MessageAboutQuotedObject(unread.why.c_str(), unread.path.c_str());
        return false;
    }
    // The user part is found by its marker: a script that had one when it was loaded and has lost it
    // since holds a user part that could not be told from the generated one.
    const bool current = currentLevelFolder[0] && qvx7_SameLevelFolder(qvx7_NormalLevelPath(currentLevelFolder), folder);
    if (current && !onDisk.empty() && qvx7_UserPartStart(onDisk.c_str()) == std::string::npos && gCacheScript &&
        onDisk != gCacheScript && qvx7_UserPartStart(gCacheScript) != std::string::npos) {
        qvx7_MessageAboutQuotedObject("-- Could not save the level: no line \"-- End of auto-script\" in", path.c_str());
        return false;
    }
    // The user part comes from the script on disk when it is the current level's and has a marker,
    // else from the cached text of the level loaded last.
    const bool keepsDiskPart = current && qvx7_UserPartStart(onDisk.c_str()) != std::string::npos;
    const bool cacheHandWritten = !keepsDiskPart && gCacheScript && IsHandWritten(gCacheScript);
    if (IsHandWritten(onDisk.c_str()) || cacheHandWritten) {
        const std::string named = IsHandWritten(onDisk.c_str()) || !currentLevelFolder[0]
                                      ? path
                                      : qvx7_NormalLevelPath(currentLevelFolder) + kLevelScriptName;
        qvx7_MessageAboutQuotedObject(
            "-- Could not save the level: a script without \"-- End of auto-script\" is all its own code:", named.c_str());
        return false;
    }
    return true;
}

void qvx7_RecordSavedLevelScript(const std::string &folder, const std::string &script)
{
    if (gOpenLevelFolder.empty() || !qvx7_SameLevelFolder(folder, gOpenLevelFolder)) return;
    const std::string part = GeneratedPart(script);
    if (!SessionWroteOrRead(part)) gOpenLevelGeneratedParts.push_back(part);
}

void qvx7_NoteScriptFileNotRead(const char *path)
{
    const std::string normal = qvx7_NormalLevelPath(path);
    if (normal.compare(FolderOf(normal).size(), std::string::npos, kLevelScriptName) != 0) return;
    struct stat info;
    if (lstat(normal.c_str(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR)) return;
    NoteSceneNotBuilt(FolderOf(normal), kScriptNotRead);
}

bool qvx7_IsUnreadMeshFile(const std::string &path)
{
    const std::string file = qvx7_ResolvedLevelPath(path);
    for (const std::string &unread : gMeshFilesReadInPart)
        if (qvx7_ResolvedLevelPath(unread) == file) return true;
    for (const std::string &unread : gLevelUnreadMeshFiles)
        if (qvx7_ResolvedLevelPath(unread) == file) return true;
    return false;
}

void qvx7_RecordSavedMeshFile(const std::string &path)
{
    LevelFileIdentity identity;
    if (IdentityOf(path, &identity)) gLevelMeshFilesReadWhole[qvx7_ResolvedLevelPath(path)] = identity;
}

bool qvx7_IsMeshFileReadWhole(const std::string &path)
{
    return !NotReadWhole(path);
}

bool qvx7_MayRemoveMeshFile(const std::string &path)
{
    const char *why = NotReadWhole(path);
    if (!why && !qvx7_MayReplaceFile(path)) why = "-- The mesh file may not be written and was kept:";
    if (why) qvx7_MessageAboutQuotedObject(why, path.c_str());
    return !why;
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
