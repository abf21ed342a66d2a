// Moving the camera or an object by a delta given in its own frame.
#pragma once

struct Human;

// The camera (object null): the delta turned by the camera's pitch, heading and roll (degrees, about
// the origin), its z negated, is added to the camera position. An object: the delta turned by its
// rotation x, 180 - rotation y and rotation z, its z negated, is added to its position (with the collide
// flag: moved by the ellipsoid sweep, without gravity), and its posed box follows; its matrix and body
// are not updated. The collide flag plays no part for the camera. A move whose end is not finite (a
// delta so large that the sums overflow) leaves the camera or object where it was.
// Returns 1.
int qvx7_SpaceGo(Human *object, float dx, float dy, float dz, bool collide);
