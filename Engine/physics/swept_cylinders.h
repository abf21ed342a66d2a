// An upright cylinder moving along a velocity against a resting upright cylinder.
#pragma once

#include "runtime/qvx_types.h"

// The first time in (0, 1) at which the horizontal circles touch while the vertical gap of the centres
// is at most h1 + h2; point receives the resting cylinder's centre plus r2 along the direction from it to
// the mover's centre at that time. A pair already overlapping horizontally is no hit unless inner
// collisions are on (gDoInnerCollision): then, with no root, a vertical overlap at the end of the move
// reports time 0 and a point just on top of the resting cylinder.
bool qvx7_CollisionOfTwoCylinders(Vector3 velocity, Vector3 moverCentre, float h1, float r1, Vector3 otherCentre,
                                  float h2, float r2, Vector3 *point, float *time);
