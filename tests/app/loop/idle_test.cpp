// The idle handler's passes and the pause switch, run without a display (always in front).
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/loop/idle.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"

static int runs;
static uint8_t CountRun(void)
{
    runs++;
    return 1;
}

struct IdleTest : ::testing::Test {
    TimedTask task;
    void SetUp() override
    {
        qvx7_ResetLoopGlobals();
        qvx7_InstallTimedTask(&task, CountRun, 2, 20);
        baseTask.next = &task;
        runs = 0;
        firstTime = 1;
        gDoIdle = 1;
        qvx7_RestartClockReading();
    }
    void TearDown() override { qvx7_ResetLoopGlobals(); }
};

TEST_F(IdleTest, TheFirstPassRunsTheTasksEvenWhenPausedAndTheSecondSetsTheGame)
{
    gDoIdle = 0;                  // started paused (a missing start script)
    editMode = kEditLevel;        // the start script chose the level editor
    idle();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(editMode, kEditLevel);
    idle();
    EXPECT_EQ(editMode, kEditGame);
    idle();
    EXPECT_EQ(runs, 1);           // nothing more until the pause is lifted
    qvx7_SetPaused(false);
    idle();
    EXPECT_EQ(runs, 2);
}

TEST_F(IdleTest, PauseSwitchesOnceAndThePausedTimeIsNoGameTime)
{
    idle();
    idle();
    ASSERT_EQ(runs, 2);
    qvx7_SetPaused(true);
    qvx7_SetPaused(true);         // already paused: no toggle back
    EXPECT_EQ(gDoIdle, 0);
    uint32_t before = gCurrentTime;
    usleep(150000);
    idle();
    EXPECT_EQ(runs, 2);
    qvx7_SetPaused(false);
    qvx7_SetPaused(false);
    EXPECT_EQ(gDoIdle, 1);
    idle();
    EXPECT_EQ(runs, 3);
    EXPECT_LT(gCurrentTime - before, 100u);   // the 150 ms paused are not counted
}

// The movie capture gets its tick on the passes that run the tasks as a running game does: the second
// pass and later ones, not the first, nor while paused. Nothing raises the capture flag yet, so the
// test does, with a frame due on every tick.
TEST_F(IdleTest, TheCaptureTicksOnRunningPassesOnly)
{
    gCapture_capturing = 1;
    gCapture_frameTime = 1;
    const uint32_t start = gCurrentTime - 100;
    gCapture_start = start;
    idle();
    EXPECT_EQ(gCapture_start, start);
    idle();
    EXPECT_EQ(gCapture_start, start + 1);
    qvx7_SetPaused(true);
    idle();
    EXPECT_EQ(gCapture_start, start + 1);
    gCapture_capturing = 0;
    gCapture_frameTime = gCapture_start = 0;
}

TEST_F(IdleTest, HandlePauseToggles)
{
    handle_pause();
    EXPECT_EQ(gDoIdle, 0);
    handle_pause();
    EXPECT_EQ(gDoIdle, 1);
}
