// Editor commands of the application: mode, window, mouse, timing, files and Lua execution.
#include "app/commands/app_commands.h"

#include <cstdio>
#include <sys/stat.h>

#include "app/frame/frame_draw.h"
#include "app/level/level_save_rule.h"
#include "app/loop/game_loop.h"
#include "app/shell/shell_handlers.h"
#include "editor/editor_globals.h"
#include "physics/object_body.h"
#include "platform/platform.h"
#include "render/level_rebuild.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "runtime/result_string.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"
#include "scene/sound/sound_emitters.h"

// Only asks the event loop to quit: the engine's clean-up runs once, in the program's teardown,
// after the Lua call that made this request has returned.
void qvx7_Exit(void)
{
    plat_QuitApplicationEventLoop();
}

void qvx7_DrawGL(void)
{
    qvx7_DrawGLScene();
}

void qvx7_Idle(void)
{
    if (quorvexInitialized)
        qvx7_idle();
}

// Attaches the context to the full screen or the window again and resizes the view to it.
void qvx7_ResizeGL(void)
{
    if (!quorvexInitialized || !ctx || !*ctx)
        return;
    if (fullscreenGL) {
        PlatRect display;
        plat_BeginFullScreen(&display);
        ReSizeGLScene(fullscreenRect, 0);
        return;
    }
    PlatRect r;
    plat_GetGameContentBounds(&r);
    screenRect = {(int16_t)r.top, (int16_t)r.left, (int16_t)r.bottom, (int16_t)r.right};
    plat_ClearCurrent();
    plat_AttachToGameWindow(*ctx);
    plat_MakeCurrent(*ctx);
    ReSizeGLScene(screenRect, 0);
}

void qvx7_SetupWindowVisibility_b(bool show)
{
    plat_ShowGameWindow(show);
}

// Moves and resizes the game window's content to the rectangle (global), held to what X and GL take, and
// keeps it as the drawable with its centre. A rectangle with no width or no height, or turned inside
// out (its right left of its left, its bottom above its top), is refused: X makes no such window and
// the 3D view has no projection over it.
void qvx7_SetWindowBounds_4i(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    PlatRect bounds = {top, left, bottom, right};
    plat_ClampGameContentBounds(&bounds);
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return;
    screenRect = {(int16_t)bounds.top, (int16_t)bounds.left, (int16_t)bounds.bottom, (int16_t)bounds.right};
    windowScreenRect = screenRect;
    startLoc.h = (int16_t)(screenRect.left + (screenRect.right - screenRect.left) / 2);
    startLoc.v = (int16_t)(screenRect.top + (screenRect.bottom - screenRect.top) / 2);
    moLoc[0] = startLoc.h;
    moLoc[1] = startLoc.v;
    if (ctx && *ctx)
        plat_MakeCurrent(*ctx);
    plat_SetGameContentBounds(&bounds);
    ReSizeGLScene(screenRect, 0);
    qvx7_DrawGLScene();
}

// Lua only: installs the menu bar of the interface file again.
int lqvx7_RebuildMacMenubar(lua_State *L)
{
    qvx7_RebuildMacMenubar();
    return 0;
}

void qvx7_TellFocus_b(bool focus)
{
    gDoingKeyboardFocus = focus;
}

void qvx7_SetMouseView_b(bool on)
{
    gGameMouseView = on;
    doMouseView = on;
}

// Entering the running game rebuilds the level from the mesh; leaving it undoes full screen and the
// hidden cursor. Any value is stored.
void qvx7_SetMode_i(int32_t mode)
{
    gPreventKeyEventsFromRev = 0;
    if (mode == kEditModel)
        levelingTool = 0;
    if (editMode == kEditGame && mode != kEditGame)
        qvx7_LeaveGameMode();
    if (editMode != kEditGame && mode == kEditGame) {
        qvx7_GenerateLevelFromMesh();
        qvx7_UnfreezeAllBodies();
        gPreventKeyEventsFromRev = 1;
        qvx7_ResumeSoundEmittersForGame();
    }
    editMode = mode;
}

int32_t qvx7_GetMode__i(void)
{
    return editMode;
}

void qvx7_SetAutoBoneUpdating_b(bool on)
{
    gUpdatePoseOnIdle = on;
}

// The window keeps its title bar and shadow: the flags are not used.
void qvx7_ShowWindowTitleBarAndShadow_2b(bool titleBar, bool shadow)
{
}

void qvx7_FoolMousePosition_2i(int32_t x, int32_t y)
{
    gMouseLoc.h = (int16_t)x;
    gMouseLoc.v = (int16_t)y;
}

// A script waiting for the release (the edit script's keys) sees the editor's press go on until
// the editor has handled its release.
char *qvx7_IsMouseButtonDown__b(void)
{
    return qvx7_BooleanResult(qvx7_PressGoesOn());
}

char *qvx7_GetWindowBounds__4i(void)
{
    return qvx7_NewResultString("%d,%d,%d,%d", screenRect.left, screenRect.top, screenRect.right,
                                screenRect.bottom);
}

char *qvx7_GetScreenBounds__2i(void)
{
    return qvx7_NewResultString("%d,%d", fullscreenRect.right, fullscreenRect.bottom);
}

// Opening for appending keeps an existing file's contents and creates a missing file empty.
char *qvx7_IsFileWritable_s_b(const char *path)
{
    FILE *file = fopen(path, "a");
    if (file)
        fclose(file);
    return qvx7_BooleanResult(file != nullptr);
}

// An existing folder or a failure is ignored.
void qvx7_CreateDirectory_s(const char *path)
{
    mkdir(path, 0775);
}

char *qvx7_GetElapsedSeconds__f(void)
{
    int64_t elapsed = (int64_t)gCurrentTime - (int64_t)gOldTime;
    return qvx7_NewResultString("%f", (double)elapsed * 0.001);
}

char *qvx7_GetUptime__f(void)
{
    return qvx7_NewResultString("%f", gCurrentTime * 0.001);
}

char *qvx7_GetLuaOutput__s(void)
{
    return qvx7_NewResultString("%s", gLuaOutputBuffer ? gLuaOutputBuffer : "");
}

void qvx7_AddFileToLoadedList_s(const char *path)
{
    qvx7_AddFileToLoadedList(path);
}

char *qvx7_RotatePointAroundPoint_9f_3f(float x, float y, float z, float cx, float cy, float cz, float ax,
                                        float ay, float az)
{
    Vector3 p = qvx7_RotateVector({x, y, z}, {cx, cy, cz}, ax, ay, az);
    // A point and a centre far apart near the ends of the float range turn to a place no float holds;
    // there is no result then, and the point comes back as given rather than as infinities.
    if (!qvx7_AllFinite({p.x, p.y, p.z})) p = Vector3{x, y, z};
    return qvx7_NewResultString("%f,%f,%f", p.x, p.y, p.z);
}

// The path is used as given (not relative to the application folder).
char *qvx7_ExecuteLuaScript_s_i(const char *path)
{
    return qvx7_NewResultString("%d", qvx7_ExecuteLuaScript(path));
}

char *qvx7_ExecuteLua_s_i(const char *text)
{
    if (text) qvx7_NoteChunkTextLoads(text, true);
    const int ranWhole = qvx7_ExecuteLua(text);
    if (!ranWhole && text) qvx7_NoteScriptTextStopped();
    return qvx7_NewResultString("%d", ranWhole);
}
