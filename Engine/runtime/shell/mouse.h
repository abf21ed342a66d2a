// Mouse state of the game loop: button, position, movement, wheel, mouse look and the cursor.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The system's mouse button, true while down; a reading that finds it down is counted
// (gButtonDownReadings).
bool qvx7_MouseButtonPressed(void);
// The button as whatever waits for the release sees it (the edit script's keys):
// down while the editor still holds a press whose release it has not handled yet, so nothing acts
// before that release has. Counted as a reading like the above.
bool qvx7_PressGoesOn(void);
// The mouse now, in global screen coordinates.
void qvx7_GetGlobalMouse(QvxPoint *p);
// Show or hide the cursor on the main display (counted: each hide needs its show).
void qvx7_ShowCursor(void);
void qvx7_HideCursor(void);
