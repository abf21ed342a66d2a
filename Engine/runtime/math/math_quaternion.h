// Quaternions and the 3x3 rotation part of OpenGL-order matrices (elements 0-2, 4-6, 8-10).
#pragma once

#include "runtime/qvx_types.h"

// Each component is half the root of its diagonal combination, signed by the matching difference
// of off-diagonal elements (-0 counts as negative). For a column-order matrix this is the
// conjugate of the usual quaternion.
Quaternion qvx7_QuaternionFromMatrix(const float m[16]);

// The inverse of qvx7_QuaternionFromMatrix; writes only the nine rotation elements.
void qvx7_MatrixFromQuaternion(float x, float y, float z, float w, float m[16]);

// The Hamilton product a b.
Quaternion qvx7_MultiplyQuaternions(Quaternion a, Quaternion b);

// Spherical interpolation along the shorter arc from a (t = 0) to b (t = 1), in double precision.
Quaternion qvx7_SlerpQuaternions(Quaternion a, Quaternion b, float t);

// Determinant of the 3x3 rotation part.
float qvx7_MatrixDeterminant(const float m[16]);

// Writes the inverse of the 3x3 part into the same elements of out (a singular matrix gives
// infinite elements); the other seven elements of out are not written.
void qvx7_ComputeInverseMatrix(const float m[16], float out[16]);
