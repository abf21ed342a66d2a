// The loop's reset: it unhooks the timed tasks and returns the idle, game-loop and clock globals to their
// start values.
#include <gtest/gtest.h>

#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"

TEST(LoopGlobals, TheResetUnhooksTheTasksAndRestoresTheStartValues)
{
    // The task is static so it outlives the lambda-free install and stays valid while baseTask
    // points at it until the reset unhooks it.
    static TimedTask task;
    qvx7_InstallTimedTask(&task, [] { return (uint8_t)1; }, 2, 10);
    baseTask.next = &task;
    taskPtr = &task;
    // Each flag is set away from its start value, so each expectation below shows that the reset
    // wrote that value.
    secondTime = gHandleMouseDown = gRunInBackground = gAutoPauseOverride = gPreventKeyEventsFromRev = 1;
    gDoingKeyboardFocus = gOldMeInFront = 0;
    gWaitingMenuCommands.assign(2, 7u);
    gViewUnderMouse = gForcedViewport = gTimeSinceMouseMoved = oldEditMode = 3;
    gDrawTooltip = stopClock = levelChanged = levelLoad = gRestartLuaInNextLoop = 1;
    tintColor[1] = 0.5f;
    baseCol2 = 0.25f;
    gSendUpdateEntityEvent = gShowClippingBoxes = gIsometricView = gAlwaysWalk = 1;
    gIsoSizes[1] = 3.0f;
    curTime = 5;
    curMicros = prevMicros = gFloatTime = 6.0;
    gGameSpeedFactor = gFps = 2.0f;
    gCurrentTime = gOldTime = gLastFPSGet = 7;
    gNumFrames = 8;

    qvx7_ResetLoopGlobals();

    EXPECT_EQ(baseTask.next, nullptr);
    EXPECT_EQ(taskPtr, nullptr);
    EXPECT_EQ(secondTime + gHandleMouseDown + gRunInBackground + gAutoPauseOverride + gPreventKeyEventsFromRev, 0);
    EXPECT_EQ(gDoingKeyboardFocus, 1);
    EXPECT_EQ(gOldMeInFront, 1);
    EXPECT_TRUE(gWaitingMenuCommands.empty());
    EXPECT_EQ(gViewUnderMouse + gTimeSinceMouseMoved + oldEditMode, 0);
    EXPECT_EQ(gForcedViewport, -1);  // no press: picking follows the mouse
    EXPECT_EQ(gDrawTooltip + stopClock + levelChanged + levelLoad + gRestartLuaInNextLoop, 0);
    EXPECT_EQ(tintColor[1], 0.0f);
    EXPECT_EQ(baseCol2, 1.0f);
    EXPECT_EQ(gSendUpdateEntityEvent + gShowClippingBoxes + gIsometricView + gAlwaysWalk, 0);
    // gIsoSizes[0] was never changed here, yet it is checked too; both entries are expected at -10
    // and 10 after the reset.
    EXPECT_EQ(gIsoSizes[0], -10.0f);
    EXPECT_EQ(gIsoSizes[1], 10.0f);
    EXPECT_EQ(curTime, 0u);
    // Both micro counters and the float clock were set to 6, so a sum of 0 requires the reset to
    // have written each one.
    EXPECT_EQ(curMicros + prevMicros + gFloatTime, 0.0);
    EXPECT_EQ(gGameSpeedFactor, 1.0f);
    EXPECT_EQ(gFps, 0.0f);
    EXPECT_EQ(gCurrentTime + gOldTime + gLastFPSGet, 0u);
    EXPECT_EQ(gNumFrames, 0);
}
