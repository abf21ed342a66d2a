// The rule every level save keeps: a save writes only from what the load read whole, and never
// replaces or removes a file the load could not read. The load records here what it could not read,
// and which mesh files it read whole; the save asks here what it may replace or remove. What the load
// could not read (level_globals.h) is recorded until the next level load; the mesh files read whole
// or saved stay recorded for the session, each as the very file it was.
#pragma once

#include <string>

struct lua_State;

// The level script as the level load runs it: with a call on its marker line (kEndOfAutoScript) that
// tells the load where the level's own code begins, when there is code after it; line numbers stay.
// A script whose call is not reached counts as generated whole.
std::string qvx7_LevelScriptToRun(const std::string &text);

// A text a script ran as a script (qvx7_ExecuteLua_s_i) stopped with an error. While a level loads,
// it left the level half made, as a script file the level script runs that stops does: the script
// of the innermost level load is kept, with a console line naming it. Run by a level's own code (a
// load's, the update command's), that code did not run whole (qvx7_MayWriteUserPart).
void qvx7_NoteScriptTextStopped(void);

// Whether `text` is a level script: its first line is the begin line whole, as a save writes it. A
// script file that is one loads its level when run; any other (a helper whose comment only starts so,
// or that holds a marker line) is the own code of the script that runs it.
bool qvx7_IsLevelScript(const std::string &text);
// Whether any line of `text` is the begin line whole: a level script's text with lines put in front
// of it (a line break from joining its lines, a line of the game's), as the text a script runs is
// judged for the lock on level saves (qvx7_NoteChunkTextLoads).
bool qvx7_HoldsBeginLine(const std::string &text);

// Runs `script`, a level script of code taken in (the update command: the begin line, the marker and
// the code of the file at `path`, normal) as a level load runs its own code: what it makes is the
// level's own code's, left out of saves. Anything else it changes of what a save writes is recorded
// as the load's own code's changes are, so saves into the loaded level's folder are refused. A save
// of the open level keeps the user part of its script on disk: when `path` is another file and its
// code made something, saves into that level are refused too (the code lives only in the taken-in
// text, which saves under another name write). The Lua error that stopped the code goes to `error`
// (a line saying so when a script file or a text it ran stopped; the empty text when it ran whole);
// a save then writes that code nowhere (qvx7_MayWriteUserPart).
// False when the code loaded a level: as after a load from any script, that level is the open one,
// with its own script, and what the code made after the load is that level's (the saves that write
// its script write it as an ordinary thing); the code taken in is not the level's user part then.
bool qvx7_RunTakenInCode(const std::string &path, const std::string &script, std::string *error);

// Whether a save may write `userPart` as the level's user part: not when the last run of that very
// code stopped (a Lua error in it, or a script file or a text it ran that stopped), as a level load's
// own code or as the update command's code taken in, since every load of the saved level would stop
// there too and its saves fail; until that code runs whole. A script that stopped before its marker
// line tells nothing of its own code. False after a console line naming the file the code came from.
bool qvx7_MayWriteUserPart(const std::string &userPart);

// Which level's own code runs (0 when none): a level load's script, a taken-in code's or a level
// script run by loadScript is past the call on its marker line; of those running inside one another
// since the last level load started, the outermost, since every run of its code runs the scripts
// inside it again. What `make` makes then is that code's own, made again by every run of it: it records which code (its user part's text) made it, and a save that writes that code
// leaves it out (qvx7_LeftOutOfSave). Anything else the own code changes of what a save writes, the
// save could not tell from the user's edits: the load records it, and saves into the folder are refused.
uint32_t qvx7_RunningLevelOwnCode(void);

// The save under way writes `userPart` into the level folder `folder` (normal), taken from the script
// on disk when `diskPart`. Things made by that very code are left out, since each load of the saved
// script makes them again; so are those the open level's load made when the save keeps the user part
// on disk of that level's script: that part is the level's own code, as the user edits it. Things made
// by any other code (another file taken in, loadScript of another level's script) are written as
// ordinary things: the saved script does not make them, so leaving them out would lose them, and
// writing them once gives back the scene as it is. Cleared when the save is done.
void qvx7_SetWrittenOwnCode(const std::string &folder, const std::string &userPart, bool diskPart);
void qvx7_ClearWrittenOwnCode(void);

// Whether the thing made by the own code `madeBy` (0: none) is left out of what is written: with no
// save under way (what a run's own code changed of the level), every own code's things are.
bool qvx7_LeftOutOfSave(uint32_t madeBy);

// `make` made a thing while the level's own code runs (one that saves leave out).
void qvx7_NoteLevelOwnCodeMade(void);

// Sets the hooks through which the level load hears of the script files run while it loads (a level
// script run by loadScript loads another level; one that stops keeps the level as it is), and
// registers in L the call qvx7_LevelScriptToRun puts on the marker line and the level's folder call;
// wraps L's chunk loaders (qvx7_WatchChunkLoaders).
void qvx7_InstallLevelLoadHooks(lua_State *L);

// A chunk's text (a file's start is enough; a level script's is one that holds the begin line,
// qvx7_HoldsBeginLine) is loaded to run by dofile, require or qvx7_ExecuteLua_s_i,
// which run it at once (`runsAtOnce`), or by loadfile, loadstring or load, which answer the compiled
// chunk itself to the script (that may compare, dump, give an environment of its own or keep it to
// run later: its running is not watched). A level script's text loaded with no level script run to
// give its folder (none loads, nor does loadScript run one) adds to the scene as it stands once it
// runs, and which level that is is not known: every level save fails (gScenesNotBuiltByLoad) until a
// level is opened, or, for a text that ran at once, until the scene is cleared; the console says so
// once for each. Any other text (a game's own script) changes nothing here.
void qvx7_NoteChunkTextLoads(const std::string &text, bool runsAtOnce);

// Forgets the last load's record: the load of the level in `folder`, whose script at `path` (normal)
// has the text `text`, starts. A load that starts while a level script runs is inside that load: its
// record goes on, the outer script is recorded as one that loads another level, and the folder is
// added to those that what the load could not read keeps (gLoadedLevelFolders).
void qvx7_StartLevelLoadRecord(const char *folder, const std::string &path, const std::string &text);

// Records what the load could not read, each with a console line: the level script at `path` (text
// `text`) when it did not run whole (`error`, the Lua error, not empty; a zero byte in it; or a begin
// line with no end marker); when a call of its generated part was refused (qvx7_NoteRefusedCall: a
// hand edit or a newer program's line that the load did not take); when its script cleared the scene (any clear but that of a level load
// inside it); a file its entries were to come from that was not found. The mesh files
// are those its imports were given while it ran (gMeshFileImports), not those its text names: one not
// found or that could not be opened (its mode, not a file, its path too long); one read in part. A
// mesh file it read whole is recorded as the very file it read (device, inode, size and modification
// time) when that did not change while the script ran; one its text names that no import read is not.
// The end of a load inside another records only its script: the rest waits for the outer load's end.
void qvx7_EndLevelLoadRecord(const std::string &path, const std::string &text, const std::string &error);

// Whether a level load is under way (its script, or one it runs, is running): the scene is not yet
// what the load builds, so a save then would write from a level not read whole.
bool qvx7_LevelLoadUnderWay(void);

// The level load of `folder` that cleared the scene found no script it could read at `script`. The
// level that was current stays current, but the scene no longer holds it: saves into its folder are
// refused until the next level load reads a script, so that the cleared scene is never written over
// it. Saves into `folder` are refused as for a level whose script was not found: a script there that
// could not be read is not replaced by the empty scene.
void qvx7_RecordFailedLevelLoad(const char *folder, const char *script);

// Whether a save may replace `path`, the level script of `folder` (both normal), whose text on disk is
// `onDisk` (empty when there is none). Not when the last load of that folder (or one it loaded
// inside it) could not read something the script names, nor after a failed load cleared that level (qvx7_RecordFailedLevelLoad), nor when
// the script on disk lost its end marker after that load read it (the user part could not be found),
// nor when the script on disk or the cached text whose user part the save would keep is not blank and
// has no marker at all (a hand-written script, all user code), nor when loadScript ran its level
// script on a scene that held other things since the last level was opened or the scene was cleared
// (that scene is not the level's: only a load that starts on a cleared scene builds it), nor when the
// generated part of the open level's script on disk is none that its load read or a save of it this
// session wrote (edited on disk while the level is open: the save would write the scene's lines over
// it; decided from the disk at each save, so an edit taken back no longer refuses), nor after loadScript could
// not read the script there (qvx7_NoteScriptFileNotRead). Folders are compared as folders, so a
// symlink to the loaded one counts as it. False after a console line naming the file.
bool qvx7_MayReplaceLevelScript(const std::string &folder, const std::string &path, const std::string &onDisk);

// A save wrote `script` as the level script of `folder` (normal): when that is the open level's, its
// generated part is one this session wrote, not a change made on disk since the load, now and after
// a later save (a text editor open since may write it back).
void qvx7_RecordSavedLevelScript(const std::string &folder, const std::string &script);

// loadScript could not read the script file at `path` (full). When it is a level script that is
// there (a folder by that name, a file this user may not read), a save into its folder would write
// over a level not read whole: such saves fail until a level is opened, with a line naming the script.
// One that is not there holds nothing a save could destroy.
void qvx7_NoteScriptFileNotRead(const char *path);

// Whether the mesh file at `path` (normal) was read in part or not at all by the level load or the
// last import of it: saves neither write over it nor remove it.
bool qvx7_IsUnreadMeshFile(const std::string &path);

// Records the mesh file at `path` (normal) as one a save just wrote or kept: it holds this session's
// level mesh.
void qvx7_RecordSavedMeshFile(const std::string &path);

// Whether the mesh file at `path` (normal) is the very file this session read whole by a level load
// or saved (qvx7_RecordSavedMeshFile), unchanged on disk since.
bool qvx7_IsMeshFileReadWhole(const std::string &path);

// Whether a save may remove the own mesh file at `path` (normal), which the script on disk loads: only
// the very file this session read whole or saved (qvx7_RecordSavedMeshFile), and one this user may
// replace (qvx7_MayReplaceFile). Any other file there (changed on disk since, never read, read in
// part, made read-only) stays, with a console line naming it.
bool qvx7_MayRemoveMeshFile(const std::string &path);

// Whether `text` compiles as Lua (nothing is run); when not, its error is in `error`. A zero byte
// counts as an error, since a script runs only up to it.
bool qvx7_LevelScriptCompiles(const std::string &text, std::string *error);
