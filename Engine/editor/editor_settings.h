// Editor settings that the game loop's keyboard commands read.
#pragma once

#include <cstdint>

extern int32_t levelingTool;            // the current mesh tool; 0 works on entities
extern int32_t gCurrentPlacementPlane;  // 0 y = offset, 1 z = offset, 2 x = offset
extern uint8_t gAutoSnapPolys;          // nudged vertices snap to the grid step
extern uint8_t gUpdatePoseOnIdle;       // the editor's pass poses every object at the game time
