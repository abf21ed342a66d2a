// Globals of the shell's input: the mouse and keyboard snapshots of this and the previous pass, the
// mouse looks and the keyboard layout table.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"
#include "runtime/shell/keyboard.h"

extern uint8_t gMouseButtons[3], gOldMouseButtons[3];  // this and the previous pass; byte 0 the button
extern uint32_t gButtonDownReadings;                   // live readings that found the button down, ever
extern uint8_t gButtonAtLastSample;                    // the button at the last sample, wherever the pointer was
extern uint8_t gScriptPress, gOldScriptPress;          // the press click reports, this and the previous pass
extern uint8_t gScriptPressInGame;                     // that press went down in the running game
extern QvxPoint gMouseLoc, gOldMouseLoc;               // global position, this and the previous pass
extern float gDeltaX, gDeltaY;                         // movement of the pass; raw while a mouse look is on
extern float gMouseWheelDeltaX, gMouseWheelDeltaY;     // wheel movement, one pass long
extern int gMouseWheelStepsY;                          // the wheel events in gMouseWheelDeltaY
extern uint8_t gGameMouseView;                         // mouse look in the running game
extern uint8_t doMouseView;                            // mouse look in the editor
extern uint8_t oldDoMouseView;                         // the mouse look of the previous pass
extern QvxPoint gRememberedMouseLoc;                   // where the editor's mouse look began
extern float gMouseSpeed;                              // the editor's mouse-look sensitivity

extern uint8_t keyMap[16], oldKeyMap[16];   // key code k is bit k mod 8 of byte k div 8
extern Ascii2KeyCodeTable ttable;           // the table of the current layout

// Returns every global above to its start value (no button or key down, no mouse look, no layout
// table until start-up reads one); nothing here is allocated.
void qvx7_ResetShellGlobals(void);
