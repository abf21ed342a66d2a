// Editor settings that the game loop's editor pass reads.
#pragma once

#include <cstdint>

extern int32_t gCurrentPlacementPlane;  // 0 y = offset, 1 z = offset, 2 x = offset
extern uint8_t gAutoSnapPolys;          // nudged vertices snap to the grid step
extern uint8_t gUpdatePoseOnIdle;       // the editor's pass poses every object at the game time

// Editor command: turns posing every object's main model at the game time in the editor's passes on
// or off.
void qvx7_SetAutoBoneUpdating_b(bool on);
