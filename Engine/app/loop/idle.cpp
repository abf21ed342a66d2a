// The idle handler of the 5 ms timer: mouse sampling, the front-process pause, the first two
// passes, the movie capture's tick and the timed tasks; and the pause switch.
#include "app/loop/idle.h"

#include "app/shell/shell_handlers.h"
#include "editor/editor_views.h"
#include "editor/mouse_release.h"
#include "platform/plat_input.h"
#include "platform/platform.h"
#include "render/movie_capture.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_scalar.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"
#include "scene/sound/sound_emitters.h"

void handle_pause(void)
{
    if (gDoIdle) {
        if (doMouseView)
            qvx7_ShowCursor();
        gDoIdle = 0;
        plat_SetGameWindowTitle("PAUSED");
        qvx7_SilenceSoundEmitters();
        plat_SetMenuItemText(kGameMenuId, kPauseMenuItem, "Resume Game");
    } else {
        if (doMouseView)
            qvx7_HideCursor();
        gDoIdle = 1;
        qvx7_RestartClockReading();
        plat_SetGameWindowTitle("");
        plat_SetMenuItemText(kGameMenuId, kPauseMenuItem, "Pause Game");
    }
}

bool qvx7_PausedInBack(void)
{
    return !gDoIdle && !gOldMeInFront && !gRunInBackground && !gAutoPauseOverride;
}

void qvx7_SetPaused(bool paused)
{
    if (paused == !gDoIdle)
        return;
    handle_pause();
}

// The mouse button counts only in full screen, or over the game window's content and inside
// screenRect; a press over the content takes the keyboard from a tool window's text field. A press
// begins only in the sample where the button went down, over the view, and belongs to the side it
// began on, the running game or the editor, until the button is up: the button is followed wherever
// the pointer is, so one held when the pointer comes into the view (from the menu bar, from outside
// the window) is no new press. The editor never takes a press made in the running game, or its
// release, after the game hands back; a script's click reports only presses of the side that runs,
// and the editor's press that a script starts the game in the middle of ends there without acting.
// Each sample begins an input pass: the button, keys, pointer and wheel the pass shows.
static void qvx7_SampleMouseButton(void)
{
    plat_BeginInputPass();
    const bool down = qvx7_MouseButtonPressed();
    const bool wentDown = down && !gButtonAtLastSample;
    const bool inGame = editMode == kEditGame;
    gButtonAtLastSample = down;
    gMouseButtons[0] = 0;
    bool taken = false;
    int32_t pressView = gViewUnderMouse;
    if (fullscreenGL) {
        gMouseButtons[0] = down;
        taken = true;
    } else {
        PlatPoint where;
        plat_GetGlobalMouse(&where);
        if (plat_PointIsInGameContent(where)) {
            if (down)
                gDoingKeyboardFocus = 0;
            QvxPoint point = {(int16_t)where.v, (int16_t)where.h};
            if (qvx7_PtInRect(point, &screenRect)) {
                gMouseButtons[0] = down;
                taken = true;
                // The pointer may have moved onto another view since the last pass: the press
                // picks in the view it landed on.
                pressView = qvx7_ViewAtPoint(point);
            }
        }
    }
    if (gScriptPress && gScriptPressInGame != inGame)
        gScriptPress = gOldScriptPress = 0;
    if (!down)
        gScriptPress = 0;
    if (gHandleMouseDown && inGame)
        qvx7_DropPress();
    if (taken && wentDown) {
        gScriptPress = 1;
        gScriptPressInGame = inGame;
        if (!inGame) {
            gForcedViewport = pressView;
            gHandleMouseDown = 1;
        }
    }
}

void idle(void)
{
    static bool running;
    if (running)
        return;
    running = true;

    qvx7_SampleMouseButton();

    uint8_t inFront = plat_IsFrontProcess() ? 1 : 0;
    if (!gRunInBackground && !gAutoPauseOverride && inFront != gOldMeInFront)
        handle_pause();
    gOldMeInFront = inFront;

    // A menu command the editor chose waits for a pass (a save its keys still owe comes first),
    // and such passes run while the program is paused in the back until the commands have acted.
    const bool commandsWait = !gWaitingMenuCommands.empty() && qvx7_PausedInBack();
    if (inFront || gRunInBackground || commandsWait) {
        if (secondTime) {
            secondTime = 0;
            editMode = kEditGame;
        }
        if (firstTime) {
            firstTime = 0;
            secondTime = 1;
            qvx7_HandleTimedTasks();
        }
        if (!firstTime && !secondTime && (gDoIdle || commandsWait)) {
            qvx7_VideoCapturingIdle();
            qvx7_HandleTimedTasks();
        }
    }
    running = false;
}
