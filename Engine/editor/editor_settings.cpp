// Editor settings that the game loop's editor pass reads.
#include "editor/editor_settings.h"

int32_t gCurrentPlacementPlane = 0;
uint8_t gAutoSnapPolys = 0;
uint8_t gUpdatePoseOnIdle = 0;

void qvx7_SetAutoBoneUpdating_b(bool on)
{
    gUpdatePoseOnIdle = on;
}
