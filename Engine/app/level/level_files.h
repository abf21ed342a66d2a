// Levels: loading a level folder's "load script.lua", saving it, and the editor's level commands.
#pragma once

// Loads the level in `folder` (a full path ending in "/"): clears the scene (partial clear), empties
// the contact queue and runs the folder's level script, which becomes the current level with its text
// cached. What the load could not read whole is recorded (level_save_rule.h), so that saves keep it.
// A script that is missing or cannot be read leaves the scene empty and the previous level current,
// which saves then keep as it is on disk. An empty folder does nothing.
void qvx7_LoadLevel(const char *folder);

// The tint colour back to the base tint colour.
void qvx7_RestartGame(void);

// Saves the level `name` (relative to routePath, no closing separator) as "load script.lua" in its
// folder: the generated part from the scene, then the user part (of the script on disk when the
// folder is the current level's, else of the cached level text, else of the file already there);
// with it the level mesh, into the file qvx7_ChooseLevelMeshFile names, which gMeshFile then holds.
// The two files are replaced together or not at all, whenever the program stops; the new files that
// an interrupted save of the level left behind are removed, and so are the own mesh files it marked
// that the script does not load (qvx7_RemoveStoppedSaveMeshFiles). False, with a console line naming the
// file, when the folder does not exist, a path is too long, the script may not be written (its mode, or a folder bears its name),
// the level's load did not read something the script names (qvx7_MayReplaceLevelScript), the new
// script would not compile, no own mesh file name is free, or a file cannot be written. A failed
// save counts up gFailedLevelSaves.
bool qvx7_SaveLevel(const char *name);

// Editor commands.
void qvx7_SaveLevel_s(const char *name);
void qvx7_SetLevelName_s(const char *name);
char *qvx7_GetLevelName__s(void);
void qvx7_UpdateScript_s(const char *path);
