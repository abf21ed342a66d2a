// The small steps of start-up and shut-down that main runs around init: the application folder,
// the start script, the event handlers and the teardown.
#include "app/startup/startup.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

#include <AL/alut.h>

#include "app/loop/idle.h"
#include "app/shell/shell_handlers.h"
#include "platform/platform.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_output.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"

static const char kMissingStartScript[] =
    "Failed to initialize the game because \"Data/game script.lua\" could not be found.";

// X11 offers every cursor and clock routine directly: there is nothing to look up.
int ImportCursorRoutines(void)
{
    return 0;
}

int LoadFrameworkBundle(const char *framework, void **bundle)
{
    (void)framework;
    if (!bundle)
        return -50;
    *bundle = nullptr;
    return 0;
}

// The application folder followed by "/"; any bytes (UTF-8) are accepted.
int qvx7_TakeRoutePath(void)
{
    if (plat_GetApplicationFolder(routePath, sizeof routePath) != 0) {
        routePath[0] = '\0';
        plat_Beep();
        return -1;
    }
    return 0;
}

bool qvx7_IsStartScriptName(const char *name)
{
    size_t n = strlen(name);
    if (n <= 4 || n >= sizeof gameScript)
        return false;
    return strcmp(name + n - 4, ".lua") == 0 || (n >= 5 && strcmp(name + n - 5, ".qvx7") == 0);
}

// A first argument that does not qualify (or would not fit) leaves gameScript empty, so that the
// default start script is used.
void qvx7_ChooseStartScript(int argc, char **argv)
{
    gameScript[0] = '\0';
    if (argc > 1 && argv[1] && qvx7_IsStartScriptName(argv[1]))
        snprintf(gameScript, sizeof gameScript, "%s", argv[1]);
}

void qvx7_InstallOutputSinks(void)
{
    toConsole = qvx7_MyOutputToConsole;
    toDialog = qvx7_MyOutputToDialog;
}

void qvx7_BuildKeyboardTables(void)
{
    if (InitAscii2KeyCodeTable(ttable) != 0)
        qvx7_OutputToDialog("Error on initalizing keyboard input.");
    else
        BuildKeyMapsAndTables();
}

void qvx7_ResetCamera(void)
{
    viewangle = updownangle = zangle = 0;
    gPlayerPos[0] = Vector3{0, 0, 0};
}

// An argument script is opened as given (relative to the working directory); the default one
// inside the application folder.
void qvx7_RunStartScript(void)
{
    if (!gameScript[0] &&
        snprintf(gameScript, sizeof gameScript, "%sData%cgame script.lua", routePath, '/') >= (int)sizeof gameScript)
        gameScript[0] = '\0';      // the folder leaves no room for the name: no start script
    FILE *f = gameScript[0] ? fopen(gameScript, "rb") : nullptr;
    if (!f) {
        qvx7_OutputToDialog(kMissingStartScript);
        gDoIdle = 0;
        return;
    }
    fclose(f);
    qvx7_ExecuteLuaScript(gameScript);
}

void qvx7_InstallEventHandlers(void)
{
    plat_SetOpenDocumentsHandler(OpenDocumentsAE);
    plat_InstallIdleTimer(idle, 0.0, 0.005);
}

// The timed tasks that init allocated.
static void startup_FreeTimedTasks(void)
{
    while (TimedTask *task = baseTask.next) {
        baseTask.next = task->next;
        delete task;
    }
}

// Shut-down after the event loop returned. The engine is cleaned up while the GL context is still
// current (the full clear deletes GL objects); then the context and the windows go.
void qvx7_Teardown(void)
{
    gDoIdle = 0;
    plat_QuitApplicationEventLoop();
    qvx7_CleanUpAndExit();
    if (windowCtx) {
        plat_Detach(windowCtx);
        plat_ClearCurrent();
        plat_DestroyContext(windowCtx);
        windowCtx = nullptr;
        ctx = gCurGLContext = nullptr;
    }
    if (fullscreenGL) {
        plat_EndFullScreen();
        fullscreenGL = 0;
    }
    plat_DisposeGameWindow();
    startup_FreeTimedTasks();
    alutExit();
    plat_FlushEvents();
}
