// The game clock and the timed tasks: every timer pass advances the clock and runs each task once.
#include "runtime/loop/game_clock.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "platform/platform.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell_globals.h"

void qvx7_InstallTimedTask(TimedTask *task, uint8_t (*function)(void), int32_t mode, uint32_t period)
{
    task->period = period;
    task->lastRun = 0;
    task->mode = mode;
    task->function = function;
    task->next = nullptr;
}

TimedTask *qvx7_GetTimedTaskByID(TimedTask *first, int32_t mode)
{
    for (TimedTask *task = first; task; task = task->next)
        if (task->mode == mode)
            return task;
    return nullptr;
}

double ConvertMicrosecondsToDouble(uint64_t counter)
{
    uint32_t lo = (uint32_t)counter, hi = (uint32_t)(counter >> 32);
    return hi * 4294967296.0 + lo;
}

uint32_t qvx7_GameMilliseconds(double floatTime)
{
    double ms = std::trunc(0.001 * floatTime);
    if (!std::isfinite(ms))
        return 0;
    double wrapped = std::fmod(ms, 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    return (uint32_t)wrapped;
}

// A product of two floats is exact in double, and rounded to float it is their float product; one
// beyond float's range (a speed near the largest float) is held at the largest float here.
static float qvx7_FiniteFloat(double v)
{
    return (float)std::clamp(v, -(double)FLT_MAX, (double)FLT_MAX);
}

// The game time in µs that a real step adds at a speed: their float product, or, when that would
// leave float's range, their exact product in double, so that the clock goes on from there.
static double qvx7_GameStep(float realMicros, float speed)
{
    double step = (double)realMicros * speed;
    return std::fabs(step) <= FLT_MAX ? (double)(float)step : step;
}

void qvx7_AdvanceGameClock(uint64_t now)
{
    gOldTime = gCurrentTime;
    if (gLastFPSGet == 0)
        gLastFPSGet = gCurrentTime;
    prevMicros = curMicros;
    curTime = now;
    curMicros = ConvertMicrosecondsToDouble(curTime);
    gFloatTime += qvx7_GameStep((float)(curMicros - prevMicros), gGameSpeedFactor);
    gCurrentTime = qvx7_GameMilliseconds(gFloatTime);
    float elapsed = (float)(uint32_t)(gCurrentTime - gLastFPSGet) * 0.001f;
    if (elapsed > 0.2f) {
        gFps = qvx7_FiniteFloat(gGameSpeedFactor * ((double)((float)gNumFrames / elapsed)));
        gLastFPSGet = gCurrentTime;
        gNumFrames = 0;
    }
}

static int64_t qvx7_PassDifference(void) { return (int32_t)(gCurrentTime - gOldTime); }

uint32_t qvx7_PassForward(void) { return (uint32_t)std::max<int64_t>(0, qvx7_PassDifference()); }

uint32_t qvx7_PassBack(void) { return (uint32_t)std::max<int64_t>(0, -qvx7_PassDifference()); }

void qvx7_SetGameSpeed(float speed)
{
    if (std::fabs(speed) <= kFastestGameSpeed)
        gGameSpeedFactor = speed;
    else
        qvx7_OutputToConsole("-- The game keeps its speed: a speed must lie between -1000000 and 1000000");
}

// The booking after a run: a task that did its work keeps its phase within the period; one that did
// not is booked one period back. A period of 0 is never divided by.
static uint32_t qvx7_BookLastRun(const TimedTask *task, bool didWork)
{
    if (task->period == 0)
        return gCurrentTime;
    if (didWork)
        return gCurrentTime - (gCurrentTime - task->lastRun) % task->period;
    return gCurrentTime - task->period;
}

void qvx7_RunTimedTasks(void)
{
    for (taskPtr = baseTask.next; taskPtr; taskPtr = taskPtr->next) {
        if (taskPtr->lastRun == 0)
            taskPtr->lastRun = gCurrentTime;
        bool didWork = taskPtr->function() != 0;
        taskPtr->lastRun = qvx7_BookLastRun(taskPtr, didWork);
    }
    for (int k = 0; k < 3; k++)
        gOldMouseButtons[k] = gMouseButtons[k];
    gOldScriptPress = gScriptPress;
}

void qvx7_HandleTimedTasks(void)
{
    qvx7_AdvanceGameClock(plat_Microseconds());
    qvx7_RunTimedTasks();
}

void qvx7_RestartClockReading(void)
{
    curTime = plat_Microseconds();
    curMicros = ConvertMicrosecondsToDouble(curTime);
    prevMicros = curMicros;
}
