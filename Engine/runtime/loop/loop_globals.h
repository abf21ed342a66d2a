// Globals of the loop: the idle handler's passes, pause, focus, clock stops and level loads, the game
// clock and the list of timed tasks.
#pragma once

#include <cstdint>
#include <vector>

struct TimedTask;

extern uint8_t secondTime;          // the second idle pass is pending
extern uint8_t gHandleMouseDown;    // a new press waits for the editor branch
extern int32_t gViewUnderMouse;     // the editor view under the mouse
extern int32_t gForcedViewport;     // the view a press began in, which its picking keeps using; -1 none
extern uint8_t gDoingKeyboardFocus; // a tool window's text field has the keyboard
extern uint8_t gPreventKeyEventsFromRev; // set while the running game entered from the editor runs
extern uint8_t gOldMeInFront;       // the application was in front at the last pass
extern uint8_t gRunInBackground;    // keep running while another application is in front
extern uint8_t gAutoPauseOverride;  // a pause chosen from the menu is in force
extern std::vector<uint32_t> gWaitingMenuCommands;  // chosen in the running editor, in order

extern int32_t gTimeSinceMouseMoved; // ms the mouse has stood still
extern uint8_t gDrawTooltip;         // it has stood still for more than a second
extern uint8_t stopClock;            // make the next pass last 0 ms
extern int32_t oldEditMode;          // editMode of the previous pass
extern uint8_t levelChanged;         // set by the level loader
extern uint8_t levelLoad;            // the pass after a level load
extern uint8_t gRestartLuaInNextLoop;// set by the full scene clear

extern float tintColor[3];           // the scene tint, reset to the base colour every pass
extern float baseCol1, baseCol2, baseCol3;
extern uint8_t gSendUpdateEntityEvent;    // the entity-changed flag (the mesh-changed one is the mesh's)
extern uint8_t gShowClippingBoxes;
extern uint8_t gIsometricView;      // isometric projection of the perspective view
extern float gIsoSizes[4];           // its left, right, bottom, top
extern uint8_t gAlwaysWalk;

extern TimedTask baseTask;  // list head of the timed tasks, never run itself
extern TimedTask *taskPtr;  // cursor that walks the list

extern uint64_t curTime;              // last reading of the microsecond counter
extern double curMicros, prevMicros;  // the last and the previous reading
extern float gGameSpeedFactor;        // game time per real time
extern double gFloatTime;             // game time since start, µs
extern uint32_t gCurrentTime;         // game time of this frame, ms
extern uint32_t gOldTime;             // gCurrentTime of the previous frame
extern float gFps;                    // frames per second of real time
extern uint32_t gLastFPSGet;          // gCurrentTime at the last frame-rate sample
extern int32_t gNumFrames;            // frames drawn since that sample

// Unhooks every timed task (their records are their installers') and returns every global above to its
// start value; the waiting menu commands are dropped, and nothing else here is allocated.
void qvx7_ResetLoopGlobals(void);
