// The game clock and the timed-task list.
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/loop/game_clock.h"

#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"

struct GameClockTest : ::testing::Test {
    void SetUp() override { qvx7_ResetLoopGlobals(); }
    void TearDown() override { qvx7_ResetLoopGlobals(); }
};

TEST(GameMilliseconds, TruncatesAndWrapsInsteadOfFreezing)
{
    const struct { double micros; uint32_t ms; } cases[] = {
        {0, 0}, {1999, 1}, {2147483647e3, 2147483647u},
        {3e12, 3000000000u},                  // past 2^31 ms the clock goes on
        {5e12, 705032704u},                   // and wraps modulo 2^32
        {-5000, 4294967291u},                 // a clock run backwards, as the signed form stored
        {NAN, 0}, {INFINITY, 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_GameMilliseconds(c.micros), c.ms) << c.micros;
}

TEST_F(GameClockTest, GameTimeFollowsTheSpeedFactor)
{
    qvx7_AdvanceGameClock(1000000);   // the first reading: 1 s since 0
    EXPECT_EQ(gCurrentTime, 1000u);
    gGameSpeedFactor = 0.5f;
    qvx7_AdvanceGameClock(3000000);   // 2 s real
    EXPECT_EQ(gOldTime, 1000u);
    EXPECT_EQ(gCurrentTime, 2000u);
    gGameSpeedFactor = 0;
    qvx7_AdvanceGameClock(9000000);
    EXPECT_EQ(gCurrentTime, 2000u);   // stands still while frames go on
}

TEST_F(GameClockTest, StaysFiniteWhateverTheSpeedAndGoesOnAfterIt)
{
    const float speeds[] = {3e38f, FLT_MAX, -FLT_MAX};
    for (float speed : speeds) {
        qvx7_ResetLoopGlobals();
        qvx7_AdvanceGameClock(1000000);
        gGameSpeedFactor = speed;
        uint64_t now = 1000000;
        for (int pass = 0; pass < 20; pass++) {   // frames drawn: the frame rate is sampled too
            gNumFrames += 50;
            qvx7_AdvanceGameClock(now += 300000);
            ASSERT_TRUE(std::isfinite(gFloatTime)) << speed << " pass " << pass;
            ASSERT_TRUE(std::isfinite(gFps)) << speed << " pass " << pass;
        }
        EXPECT_EQ(gFloatTime > 0, speed > 0) << speed;
        gGameSpeedFactor = 1;               // back to real time: the clock goes on from where it is
        const double before = gFloatTime;
        qvx7_AdvanceGameClock(now += 1000000);
        EXPECT_EQ(gFloatTime, before + 1000000) << speed;
        EXPECT_EQ(gCurrentTime, qvx7_GameMilliseconds(gFloatTime)) << speed;
    }
}

TEST_F(GameClockTest, SpeedsBeyondTheFastestAreRefusedWithAConsoleLine)
{
    static std::vector<std::string> lines;
    toConsole = [](const char *text) { lines.emplace_back(text); };
    const struct { float speed; bool taken; } cases[] = {
        {2, true}, {0, true}, {-0.5f, true}, {kFastestGameSpeed, true}, {-kFastestGameSpeed, true},
        {std::nextafter(kFastestGameSpeed, FLT_MAX), false}, {-2e6f, false}, {3e38f, false}, {-FLT_MAX, false},
        {INFINITY, false}, {NAN, false},
    };
    for (auto &c : cases) {
        lines.clear();
        gGameSpeedFactor = 7;
        qvx7_SetGameSpeed(c.speed);
        EXPECT_EQ(gGameSpeedFactor, c.taken ? c.speed : 7) << c.speed;
        EXPECT_EQ(lines.size(), c.taken ? 0u : 1u) << c.speed;
    }
    EXPECT_NE(lines.at(0).find("1000000"), std::string::npos) << lines[0];
    toConsole = nullptr;
}

TEST_F(GameClockTest, AFrameAtSpeedOneMovesTheClockAfterAHundredDaysAtTheFastest)
{
    for (float fastest : {kFastestGameSpeed, -kFastestGameSpeed}) {
        qvx7_ResetLoopGlobals();
        uint64_t now = 1000000;
        qvx7_AdvanceGameClock(now);
        qvx7_SetGameSpeed(fastest);
        qvx7_AdvanceGameClock(now += 100ull * 86400 * 1000000);
        qvx7_SetGameSpeed(1);
        const double before = gFloatTime;
        qvx7_AdvanceGameClock(now += 16667);  // one frame at 60 a second
        EXPECT_NEAR(gFloatTime - before, 16667, 1000) << fastest;
    }
}

// A pass's step: the clock's forward difference, 0 in a pass that went back; wrapping round the
// unsigned clock either way is a step of the same few milliseconds, never one of 49 days.
TEST_F(GameClockTest, APassStepsForwardOrNotAtAll)
{
    const struct {
        const char *name;
        uint32_t old, now, forward, back;
    } rows[] = {
        {"forward", 5000, 5020, 20, 0},
        {"still", 5000, 5000, 0, 0},
        {"back", 5020, 5000, 0, 20},
        {"forward across the wrap", 4294967290u, 14, 20, 0},
        {"back across the wrap", 14, 4294967290u, 0, 20},
        {"back a whole speed 1e6 frame", 3000000000u, 3000000000u - 50000000u, 0, 50000000u},
    };
    for (const auto &row : rows) {
        gOldTime = row.old;
        gCurrentTime = row.now;
        EXPECT_EQ(qvx7_PassForward(), row.forward) << row.name;
        EXPECT_EQ(qvx7_PassBack(), row.back) << row.name;
    }
}

TEST_F(GameClockTest, FrameRateIsSampledAfterAFifthOfASecond)
{
    qvx7_AdvanceGameClock(100000);
    qvx7_AdvanceGameClock(150000);    // the sample starts at the first pass with a clock above 0
    EXPECT_EQ(gLastFPSGet, 100u);
    gNumFrames = 5;
    qvx7_AdvanceGameClock(300000);
    EXPECT_EQ(gFps, 0.0f);            // 200 ms: not yet
    qvx7_AdvanceGameClock(350000);
    EXPECT_FLOAT_EQ(gFps, 20.0f);     // 5 frames in 0.25 s
    EXPECT_EQ(gNumFrames, 0);
    EXPECT_EQ(gLastFPSGet, 350u);
}

static std::string ran;
static uint8_t TaskA(void) { ran += "a"; return 1; }
static uint8_t TaskB(void) { ran += "b"; return 0; }

TEST_F(GameClockTest, EveryTaskRunsOncePerPassInListOrder)
{
    TimedTask a, b, zero;
    qvx7_InstallTimedTask(&a, TaskA, 2, 20);
    qvx7_InstallTimedTask(&b, TaskB, 1, 20);
    qvx7_InstallTimedTask(&zero, TaskA, 3, 0);   // a period of 0 is never divided by
    baseTask.next = &a;
    a.next = &b;
    b.next = &zero;
    ran.clear();
    qvx7_AdvanceGameClock(1000000);
    qvx7_RunTimedTasks();
    qvx7_AdvanceGameClock(1100000);   // 100 ms later: still once each, no catching up
    qvx7_RunTimedTasks();
    EXPECT_EQ(ran, "abaaba");
    EXPECT_EQ(a.lastRun, 1100u - (100u % 20u));  // did its work: keeps its phase
    EXPECT_EQ(b.lastRun, 1100u - 20u);          // did not: one period back
    EXPECT_EQ(zero.lastRun, 1100u);
    EXPECT_EQ(qvx7_GetTimedTaskByID(&a, 1), &b);
    EXPECT_EQ(qvx7_GetTimedTaskByID(&b, 2), nullptr);
}
