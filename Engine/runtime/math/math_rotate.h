// Point rotations about a centre: by Euler angles and about an arbitrary axis (degrees).
#pragma once

#include "runtime/qvx_types.h"

// Turns p about c by ax about the x axis, then ay about y, then az about z (right-handed);
// a zero angle is skipped, and p == c comes back unchanged.
Vector3 qvx7_RotateVector(Vector3 p, Vector3 c, float ax, float ay, float az);

// The right-handed rotation of p by `angle` about the line through c along `axis`; a zero axis
// rotates about z.
Vector3 qvx7_RotateVectorArbitrary(Vector3 p, Vector3 c, Vector3 axis, float angle);
