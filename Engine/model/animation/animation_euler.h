// Conversions between Euler angles in degrees and the engine's quaternions.
#pragma once

#include "runtime/qvx_types.h"
#include "model/model_records.h"

// The quaternion of the rotation Rz(z) Ry(y) Rx(x), angles in degrees.
Quaternion qvx7_QuaternionFromEulerAngles(float x, float y, float z);

// The Euler angles in degrees of a quaternion.
void qvx7_EulerAnglesFromQuaternion(Quaternion q, float *x, float *y, float *z);

// Fills targetQuaternion of every instruction from its targetRotation.
void qvx7_SetupAnimationQuaternions(Animation *animation);
