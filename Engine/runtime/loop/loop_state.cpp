// State of the idle handler and the game loop.
#include "runtime/loop/loop_state.h"

// Globals with no initializer start at zero as statics. Only gDoingKeyboardFocus, gOldMeInFront
// and the three base colours start at 1, and gIsoSizes spans -10 to 10.
uint8_t secondTime = 0;
uint8_t gHandleMouseDown;
int32_t gViewUnderMouse;
int32_t gForcedViewport;
uint8_t gDoingKeyboardFocus = 1;
uint8_t gPreventKeyEventsFromRev;
uint8_t gOldMeInFront = 1;
uint8_t gRunInBackground = 0;
uint8_t gAutoPauseOverride = 0;

int32_t gTimeSinceMouseMoved;
uint8_t gDrawTooltip;
uint8_t stopClock;
int32_t oldEditMode;
uint8_t levelChanged;
uint8_t levelLoad;
uint8_t gRestartLuaInNextLoop;

float tintColor[3];
float baseCol1 = 1, baseCol2 = 1, baseCol3 = 1;
uint8_t gSendUpdateEntityEvent;
uint8_t gShowClippingBoxes;
uint8_t gIsometricView;
float gIsoSizes[4] = {-10, 10, -10, 10};
uint8_t gAlwaysWalk;
