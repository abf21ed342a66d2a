// Editor settings that the game loop's keyboard commands read.
#include "editor/editor_settings.h"

int32_t levelingTool = 0;
int32_t gCurrentPlacementPlane = 0;
uint8_t gAutoSnapPolys = 0;
uint8_t gUpdatePoseOnIdle = 0;
