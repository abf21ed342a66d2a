// The game clock and the list of timed tasks that every timer pass runs.
#pragma once

#include <cstdint>

// A timed task: a node of the list that hangs on `baseTask`.
struct TimedTask {
    uint32_t period;            // ms; never 0
    uint32_t lastRun;           // game ms; 0 until the task first runs
    int32_t mode;               // the task's number: 2 the game loop, 1 the frame drawing
    uint8_t (*function)(void);  // the work; true when it did its work
    TimedTask *next;
};

void qvx7_InstallTimedTask(TimedTask *task, uint8_t (*function)(void), int32_t mode, uint32_t period);
TimedTask *qvx7_GetTimedTaskByID(TimedTask *first, int32_t mode);
double ConvertMicrosecondsToDouble(uint64_t counter);

// Game milliseconds of a game time in µs: truncated through 64 bits and wrapped modulo 2^32, so the
// clock never freezes or overflows (values below 2^31 are the plain truncation).
uint32_t qvx7_GameMilliseconds(double floatTime);

// Advances the clock to the microsecond reading `now`: the old game time becomes gOldTime, the game
// time grows by the real time since the last reading times gGameSpeedFactor, and gFps is recomputed
// once more than 0.2 s of game time have passed since it last was. Both stay finite whatever the
// speed.
void qvx7_AdvanceGameClock(uint64_t now);

// The game milliseconds the clock went forward in this pass, and 0 in a pass in which it went back
// (a negative speed): the step the physics takes, so that none is negative or wraps round the
// unsigned clock. A pass is read as going back when the clock's difference, as a signed 32-bit
// count, is below 0: a forward pass of more than 24 days of game time is more than any step takes.
uint32_t qvx7_PassForward(void);
// The game milliseconds the clock went back in this pass, 0 when it went forward: what is stamped
// with the game time (a particle's birth, an emission) is moved back as much, so that it too steps
// by 0.
uint32_t qvx7_PassBack(void);

// The fastest the game clock runs, forward or backward, in game time per real time. At this speed the
// clock, a double of microseconds, still counts single milliseconds after more than a hundred days,
// so a frame at speed 1 always moves it on.
constexpr float kFastestGameSpeed = 1e6f;

// Sets gGameSpeedFactor; a speed that is not finite or beyond kFastestGameSpeed either way is
// refused with a console line, and the old speed stays.
void qvx7_SetGameSpeed(float speed);

// Runs every task once in list order and books its last run, then keeps this pass's mouse buttons as
// the previous ones.
void qvx7_RunTimedTasks(void);

// One timer pass: reads the microsecond counter, advances the clock, runs the tasks.
void qvx7_HandleTimedTasks(void);

// Sets both microsecond readings to a fresh one, so that the time since then is not game time.
void qvx7_RestartClockReading(void);
