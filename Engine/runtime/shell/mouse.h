// Mouse state of the game loop: button, position, movement, wheel, mouse look and the cursor.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

extern uint8_t gMouseButtons[3], gOldMouseButtons[3];  // this and the previous pass; byte 0 the button
extern QvxPoint gMouseLoc, gOldMouseLoc;               // global position, this and the previous pass
extern float gDeltaX, gDeltaY;                         // movement of the pass; raw while a mouse look is on
extern float gMouseWheelDeltaX, gMouseWheelDeltaY;     // wheel movement, one pass long
extern uint8_t gGameMouseView;                         // mouse look in the running game
extern uint8_t doMouseView;                            // mouse look in the editor
extern uint8_t oldDoMouseView;                         // the mouse look of the previous pass
extern QvxPoint gRememberedMouseLoc;                   // where the editor's mouse look began
extern float gMouseSpeed;                              // the editor's mouse-look sensitivity

// The system's mouse button, true while down.
bool qvx7_MouseButtonPressed(void);
// Show or hide the cursor on the main display (counted: each hide needs its show).
void qvx7_ShowCursor(void);
void qvx7_HideCursor(void);
