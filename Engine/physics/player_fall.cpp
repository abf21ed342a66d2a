// The player's fall.
#include "physics/player_fall.h"

#include <cstdint>

#include "physics/physics_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"

void qvx7_Player_idle(void)
{
    if (!(fall > 0.0f) || jump != 0.0f) return;
    // The unsigned difference stays right when the millisecond clock wraps.
    const float t = (float)(uint32_t)(gCurrentTime - fallStartTime) / 1000.0f;
    gPlayerPos[0].y -= 0.625f * (4.905f * t * t);
}
