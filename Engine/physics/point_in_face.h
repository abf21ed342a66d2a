// Whether a point in a triangle's plane lies inside the triangle, by projection onto the plane of the
// normal's dominant axis.
#pragma once

#include "runtime/qvx_types.h"

// a and b (when given) receive the point's weights of corner 1 and corner 2, written before the test;
// inside means 0 <= b <= 1, a >= 0 and a + b <= 1. A division by a zero side gives weights that are not
// numbers, which count as outside.
bool qvx7_Point_in_face(Vector3 point, Vector3 c0, Vector3 c1, Vector3 c2, Vector3 normal, float *a, float *b);
