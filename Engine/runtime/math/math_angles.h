// Angle helpers in degrees: wrapping, direction to heading and pitch, polar and Euler angles.
#pragma once

#include "runtime/qvx_types.h"

constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// Brings an angle into -180 to 180 (both ends kept); non-finite angles come back unchanged.
float qvx7_GetCorrectDegree(float angle);

// An angle as a turn holds it: wrapped into -180 to 180, a non-finite or subnormal angle as 0.
float qvx7_HeldAngle(float angle);

// The same direction measured the other way round: angle - 360 from 0 up, else angle + 360.
float qvx7_InverseDegree(float angle);

// Heading Y about the vertical (0 looks along +z) and pitch X (positive looks down); Z is always 0.
void qvx7_DirToAngles(float x, float y, float z, float *X, float *Y, float *Z);

// Polar angle in radians of the pair (first, second) of radius r > 0: asin(first / r), mirrored to
// pi - angle when second is negative.
float qvx7_PolarAngle(float first, float second, float r);

// Polar angles in degrees of point - centre in the planes (y, z), (z, x) and (y, x).
Vector3 qvx7_GetVectorAngles(Vector3 point, Vector3 centre);

// Euler angles in degrees of the rotation by `angle` degrees about the axis (ax, ay, az).
Vector3 qvx7_GetEularAngles(float angle, float ax, float ay, float az);
