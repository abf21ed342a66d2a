// The game loop: mouse movement and tooltip timer, clock stops, the Lua rebuild, then the running
// game's pass or the editor's pass.
#include "app/loop/game_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "app/script/lua_state.h"
#include "app/shell/shell_handlers.h"
#include "editor/editor_globals.h"
#include "editor/editor_keys.h"
#include "editor/editor_views.h"
#include "editor/mouse_press.h"
#include "editor/mouse_release.h"
#include "editor/placement_planes.h"
#include "editor/tooltip.h"
#include "mesh/mesh_globals.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_posing.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/player_fall.h"
#include "platform/plat_input.h"
#include "render/object_order.h"
#include "runtime/app_globals.h"
#include "runtime/host_events.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/math/math_angles.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"
#include "scene/particles/particle_system.h"
#include "scene/sound/sound_emitters.h"

// Calls a script global without arguments, protected; an error is popped and discarded, so a
// failing callback never grows the stack. The poses the script's moves left for later are made
// before the rest of the pass.
static void qvx7_CallScriptCallback(const char *name)
{
    lua_State *L = g_qvx7_LuaState;
    if (!L)
        return;
    lua_getglobal(L, name);
    if (lua_pcall(L, 0, 0, 0) != 0)
        lua_pop(L, 1);
    qvx7_SettlePoses();
}

static void qvx7_ResetTint(void)
{
    tintColor[0] = baseCol1;
    tintColor[1] = baseCol2;
    tintColor[2] = baseCol3;
}

// ---------------------------------------------------------------- running game

// The centre of the current drawable in global coordinates, where mouse look keeps the pointer.
static PlatPoint DrawableCentre(void)
{
    PlatPoint centre;
    centre.h = screenRect.left + (screenRect.right - screenRect.left) / 2;
    centre.v = screenRect.top + (screenRect.bottom - screenRect.top) / 2;
    return centre;
}

// The game's mouse look: raw hardware movement while on; the pass that turns it on hides and
// decouples the cursor with deltas 0; turning it off shows and couples the cursor again.
static void qvx7_GameMouseLook(void)
{
    if (gGameMouseView) {
        if (!oldDoMouseView) {
            qvx7_HideCursor();
            gDeltaX = gDeltaY = 0;
            plat_DecoupleCursor(DrawableCentre());
        } else {
            int dx, dy;
            plat_GetMouseDelta(DrawableCentre(), &dx, &dy);
            gDeltaX = (float)dx;
            gDeltaY = (float)dy;
        }
    } else if (oldDoMouseView) {
        qvx7_ShowCursor();
        plat_CoupleCursor();
    }
    oldDoMouseView = gGameMouseView;
}

// Every object's main model advances to the game time, then every object takes its level of detail.
static void qvx7_PoseObjects(void)
{
    qvx7_Objects_idle();
    qvx7_HandleObjectsLOD();
}

void GameModeLoop(void)
{
    BuildKeyMapsAndTables();
    qvx7_Player_idle();
    qvx7_PoseObjects();
    qvx7_Newton_idle(1);
    qvx7_GetGlobalMouse(&gMouseLoc);
    qvx7_GameMouseLook();
    qvx7_HandleStoredCollisions();  // none on a level-load pass
    qvx7_CallScriptCallback("game_idle");
    qvx7_UpdateSounds();
    gMouseWheelDeltaX = gMouseWheelDeltaY = 0;
    gMouseWheelStepsY = 0;
    qvx7_ResetTint();
    levelLoad = 0;
}

// ---------------------------------------------------------------- editor

// An angle turned by a pointer move of `pixels` at the mouse-look speed. The turn is worked in double
// and wrapped before it is added, so any finite speed and jump give a finite angle; the angle kept
// is held as every turn is (a non-finite one is 0).
static float MouseLookTurn(float angle, int pixels)
{
    return qvx7_HeldAngle(angle + (float)std::fmod(pixels / 3.0 * gMouseSpeed, 360.0));
}

// The editor's mouse look turns the camera by the raw movement: a third of a degree per pixel. The
// turn of a pass is the motion up to the place the pass shows: what the hand did after a Space
// release still waiting is no turn.
static void qvx7_EditorMouseLook(void)
{
    if (!doMouseView || !oldDoMouseView)
        return;
    int dx = 0, dy = 0;
    plat_GetMouseDelta(DrawableCentre(), &dx, &dy);
    viewangle = MouseLookTurn(viewangle, dx);
    updownangle = MouseLookTurn(updownangle, dy);
    if (updownangle > 90)
        updownangle = 90;
    if (updownangle < -90)
        updownangle = -90;
    gSendUpdateEntityEvent = 1;
}

// Mouse look begins or ends in the pass whose script switched it, before the next pass takes the input
// that came after the switching key: motion made after Space went down turns the camera, and what
// follows Space's release acts with the cursor back, in the view under it. A pass shows wheel notches
// after its key changes, so notches in the pass that ends the look came after the release: the pass
// began with the look on, which zooms no view, and they zoom the view the cursor is back over.
static void qvx7_SwitchEditorMouseLook(void)
{
    if (doMouseView && !oldDoMouseView) {
        qvx7_HideCursor();
        gRememberedMouseLoc = gMouseLoc;
        gMouseLoc = startLoc;
        plat_DecoupleCursor(DrawableCentre());
    } else if (!doMouseView && oldDoMouseView) {
        gMouseLoc = gRememberedMouseLoc;
        plat_CoupleCursor();
        qvx7_ShowCursor();
        qvx7_UpdateMouseViewport();
    }
    oldDoMouseView = doMouseView;
}

static void qvx7_EditorLoop(void)
{
    qvx7_ComputePlaneOffset();
    BuildKeyMapsAndTables();
    // A press is handled on every pass while the button is held, and its release once. The pass that
    // takes the release first drags to where the button was let go, so that a drag ends there however
    // far it went since the last pass (a release read as the button is now, its place unknown, only
    // ends the press).
    if (gHandleMouseDown) {
        const bool held = qvx7_MouseButtonPressed();
        if (held || plat_ButtonChangeTaken())
            qvx7_HandleMouseDown();
        if (!held) {
            gHandleMouseDown = 0;
            qvx7_HandleClick();
        }
    }
    firstTime = 0;
    qvx7_GetGlobalMouse(&gMouseLoc);
    qvx7_FindViewUnderMouse();   // the keys below act on the view under the pointer this pass shows
    qvx7_EditorMouseLook();
    qvx7_HandleStoredCollisions();
    qvx7_CallScriptCallback(editMode == kEditGame ? "game_idle" : "edit_idle");
    qvx7_SwitchEditorMouseLook();
    qvx7_BuildTooltipString();
    gMouseWheelDeltaX = gMouseWheelDeltaY = 0;
    gMouseWheelStepsY = 0;
    if (!qvx7_IsKeyDown(462)) {
        if (!gDoingKeyboardFocus)
            qvx7_ApplyEditorKeys();
        if (gUpdatePoseOnIdle)
            qvx7_PoseObjects();  // every object's main model, posed at the game time
        qvx7_ResetTint();
    }
    // The entity-changed and mesh-changed flags last one pass: however often they went up in it, the
    // host hears of each change once.
    if (gSendUpdateEntityEvent)
        qvx7_SendEventToStack("update_entity", "pos");
    if (gSendUpdateMeshEvent)
        qvx7_SendEventToStack("update_mesh", "pos");
    gSendUpdateEntityEvent = 0;
    gSendUpdateMeshEvent = 0;
}

// ---------------------------------------------------------------- the pass

uint8_t GameLoop(void)
{
    qvx7_ParticlesFollowClockBack();
    // Notches turn the view they were turned over: the pass shows the pointer at their place.
    if (gMouseWheelDeltaX != 0 || gMouseWheelDeltaY != 0)
        qvx7_GetGlobalMouse(&gMouseLoc);
    qvx7_UpdateMouseViewport();
    // The game clock may run many times faster than real time (QVX7_SPEED): the still time is held
    // within its 32 bits rather than overflowing.
    if (gMouseLoc.v == gOldMouseLoc.v && gMouseLoc.h == gOldMouseLoc.h)
        gTimeSinceMouseMoved = (int32_t)std::clamp<int64_t>(int64_t(gTimeSinceMouseMoved) + (int32_t)(gCurrentTime - gOldTime),
                                                            INT32_MIN, INT32_MAX);
    else
        gTimeSinceMouseMoved = 0;
    gDrawTooltip = gTimeSinceMouseMoved > 1000;

    gDeltaX = (float)(gMouseLoc.h - gOldMouseLoc.h);
    gDeltaY = (float)(gMouseLoc.v - gOldMouseLoc.v);
    gOldMouseLoc = gMouseLoc;

    if (stopClock) {
        gOldTime = gCurrentTime;
        stopClock = 0;
    }
    if (editMode == kEditGame && oldEditMode != kEditGame)
        stopClock = 1;
    oldEditMode = editMode;
    if (levelChanged) {
        stopClock = 1;
        levelChanged = 0;
        levelLoad = 1;
    }

    // The tick runs only from the event loop, never inside a Lua call, so the state can go here.
    if (gRestartLuaInNextLoop) {
        qvx7_RebuildLuaState();
        gRestartLuaInNextLoop = 0;
    }
    qvx7_Particle_idle();
    qvx7_UpdateSounds();

    // The menu commands chosen in the editor act after the keys the edit script reads or queued with
    // them, never before (a quit would end the program ahead of a save): only in a pass that found
    // the button up before the script's callback and in every reading during it, the script's own
    // among them. The editor's press, when it still holds one, ends in this pass before the script
    // reads; a new press can come between two readings, and the script then keeps its keys. Key and
    // button events waiting for a later pass (a key's second press, Ctrl+S after a plain W, a click
    // after a key) are input the script has yet to read: the commands wait for the pass that shows it.
    qvx7_NoteFailedSavesBeforePass();
    const uint32_t downReadings = gButtonDownReadings;
    const bool released = !gWaitingMenuCommands.empty() && !qvx7_MouseButtonPressed();
    if (editMode == kEditGame)
        GameModeLoop();
    else
        qvx7_EditorLoop();
    if (released && gButtonDownReadings == downReadings && !plat_InputWaits())
        qvx7_ActWaitingMenuCommands();
    return 1;
}

void qvx7_LeaveGameMode(void)
{
    gPreventKeyEventsFromRev = 0;
    qvx7_SetFullscreen(false);
    qvx7_ShowCursor();
    zangle = 0;
    qvx7_PauseSoundEmittersForEditor();
}
