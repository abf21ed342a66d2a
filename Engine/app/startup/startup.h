// Start-up and shut-down: the steps of main, init, the GL set-up and the engine's clean-up.
#pragma once

#include <cstddef>

struct PlatGL;

// main's steps, in order (main.cpp runs them).
int ImportCursorRoutines(void);
int LoadFrameworkBundle(const char *framework, void **bundle);   // 0, or -50 without an out pointer
int qvx7_TakeRoutePath(void);                   // 0, or -1 after a beep
void qvx7_ChooseStartScript(int argc, char **argv);
void qvx7_InstallOutputSinks(void);             // before the keyboard table, so its dialog can show
void qvx7_BuildKeyboardTables(void);
int init(void);                                 // 1 when window, context and engine stand, else 0
void init_TimedTasks(void);                     // appends the game loop, then the frame drawing
void qvx7_ResetCamera(void);
void qvx7_RunStartScript(void);
void qvx7_InstallEventHandlers(void);           // open documents, then the 5 ms timer
void qvx7_Teardown(void);

// True when the name qualifies as a start script: longer than four characters, ending in ".lua"
// or ".qvx7" (exact case), and short enough for gameScript.
bool qvx7_IsStartScriptName(const char *name);

PlatGL *SetupAGL(void);
void qvx7_Init(void);
void qvx7_CleanUpAndExit(void);                 // runs once; a second call does nothing
