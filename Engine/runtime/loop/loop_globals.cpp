// Globals of the loop and their reset.
#include "runtime/loop/loop_globals.h"

#include "runtime/loop/game_clock.h"

uint8_t secondTime = 0;
uint8_t gHandleMouseDown;
int32_t gViewUnderMouse;
// -1 means no press holds a view for its picking; the reset below restores -1 rather than 0 for
// the same reason.
int32_t gForcedViewport = -1;
// This and gOldMeInFront start at 1, so the first pass assumes the keyboard focus and the
// application in front.
uint8_t gDoingKeyboardFocus = 1;
uint8_t gPreventKeyEventsFromRev;
uint8_t gOldMeInFront = 1;
uint8_t gRunInBackground = 0;
uint8_t gAutoPauseOverride = 0;
std::vector<uint32_t> gWaitingMenuCommands;

int32_t gTimeSinceMouseMoved;
uint8_t gDrawTooltip;
uint8_t stopClock;
int32_t oldEditMode;
uint8_t levelChanged;
uint8_t levelLoad;
uint8_t gRestartLuaInNextLoop;

float tintColor[3];
// White: the base colour the tint is set back to every pass.
float baseCol1 = 1, baseCol2 = 1, baseCol3 = 1;
uint8_t gSendUpdateEntityEvent;
uint8_t gShowClippingBoxes;
uint8_t gIsometricView;
float gIsoSizes[4] = {-10, 10, -10, 10};
uint8_t gAlwaysWalk;

TimedTask baseTask;
TimedTask *taskPtr;

uint64_t curTime;
double curMicros, prevMicros;
float gGameSpeedFactor = 1.0f;
double gFloatTime;
uint32_t gCurrentTime;
uint32_t gOldTime;
float gFps;
uint32_t gLastFPSGet;
int32_t gNumFrames;

// Sets each global to the value it starts the program with. Those without an initializer are
// zero-initialized statics, so they go back to 0.
void qvx7_ResetLoopGlobals(void)
{
    secondTime = 0;
    gHandleMouseDown = 0;
    gViewUnderMouse = 0;
    gForcedViewport = -1;
    gDoingKeyboardFocus = 1;
    gPreventKeyEventsFromRev = 0;
    gOldMeInFront = 1;
    gRunInBackground = 0;
    gAutoPauseOverride = 0;
    // clear drops the queued commands but keeps the vector's storage.
    gWaitingMenuCommands.clear();

    gTimeSinceMouseMoved = 0;
    gDrawTooltip = 0;
    stopClock = 0;
    oldEditMode = 0;
    levelChanged = 0;
    levelLoad = 0;
    gRestartLuaInNextLoop = 0;

    tintColor[0] = tintColor[1] = tintColor[2] = 0.0f;
    baseCol1 = baseCol2 = baseCol3 = 1.0f;
    gSendUpdateEntityEvent = 0;
    gShowClippingBoxes = 0;
    gIsometricView = 0;
    gIsoSizes[0] = gIsoSizes[2] = -10.0f;
    gIsoSizes[1] = gIsoSizes[3] = 10.0f;
    gAlwaysWalk = 0;

    // Value-initializing the list head and nulling the cursor detaches every task; no task record
    // is freed here.
    baseTask = TimedTask{};
    taskPtr = nullptr;
    curTime = 0;
    curMicros = prevMicros = 0.0;
    gGameSpeedFactor = 1.0f;
    gFloatTime = 0.0;
    gCurrentTime = gOldTime = 0;
    gFps = 0.0f;
    gLastFPSGet = 0;
    gNumFrames = 0;
}
