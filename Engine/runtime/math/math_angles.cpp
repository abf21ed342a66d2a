// Angle helpers in degrees: wrapping, direction to heading and pitch, polar and Euler angles.
#include "runtime/math/math_angles.h"

#include <algorithm>
#include <cmath>

#include "runtime/math/math_vector.h"

// Beyond this magnitude one step of 360 may not change a float, so the angle is reduced first.
static const float kLargeAngle = 1.0e6f;

float qvx7_GetCorrectDegree(float angle)
{
    if (!std::isfinite(angle))
        return angle;
    if (std::fabs(angle) >= kLargeAngle)
        angle = std::fmod(angle, 360.0f);
    while (angle > 180.0f)
        angle -= 360.0f;
    while (angle < -180.0f)
        angle += 360.0f;
    return angle;
}

float qvx7_HeldAngle(float angle)
{
    return std::isnormal(angle) ? qvx7_GetCorrectDegree(angle) : 0.0f;
}

float qvx7_InverseDegree(float angle)
{
    return angle >= 0.0f ? angle - 360.0f : angle + 360.0f;
}

// In double: the squares of any float direction neither overflow nor underflow there, so a huge or
// a subnormal direction gives the angles of its unit one. A direction that is not finite has none
// and gives the angles of the zero vector.
void qvx7_DirToAngles(float x, float y, float z, float *X, float *Y, float *Z)
{
    double dx = x, dy = y, dz = z;
    if (!std::isfinite(dx + dy + dz))
        dx = dy = dz = 0.0;
    const double flat = std::sqrt(dx * dx + dz * dz);
    const double headingZ = flat > 0.0 ? std::min(1.0, std::max(-1.0, dz / flat)) : 0.0;
    const double yAngle = std::acos(headingZ) * kDegreesPerRadian;
    const double length = std::sqrt(dy * dy + flat * flat);
    const double pitchY = length > 0.0 ? std::min(1.0, std::max(-1.0, dy / length)) : 0.0;
    *X = -(float)(std::asin(pitchY) * kDegreesPerRadian);
    *Y = (float)(dx < 0.0 ? -yAngle : yAngle);
    *Z = 0.0f;
}

float qvx7_PolarAngle(float first, float second, float r)
{
    // Denormal coordinates can make first / r exceed 1 after rounding.
    float ratio = first / r;
    if (ratio > 1.0f)
        ratio = 1.0f;
    else if (ratio < -1.0f)
        ratio = -1.0f;
    float angle = (float)std::asin((double)ratio);
    if (second < 0.0f)
        angle = (float)(M_PI - (double)angle);
    return angle;
}

// Polar angle of (first, second) in degrees; 0 when both are 0.
static float qvx7_PolarDegrees(float first, float second)
{
    float r = (float)std::sqrt((double)(first * first + second * second));
    if (r == 0.0f)
        return 0.0f;
    return (float)(qvx7_PolarAngle(first, second, r) * kDegreesPerRadian);
}

Vector3 qvx7_GetVectorAngles(Vector3 point, Vector3 centre)
{
    float dx = point.x - centre.x, dy = point.y - centre.y, dz = point.z - centre.z;
    return Vector3{qvx7_PolarDegrees(dy, dz), qvx7_PolarDegrees(dz, dx), qvx7_PolarDegrees(dy, dx)};
}

// The 3x3 part of OpenGL's rotation matrix about a unit axis, column order in m[0..10].
static void qvx7_AxisRotationMatrix(float degrees, Vector3 axis, float m[11])
{
    double rad = degrees * kRadiansPerDegree;
    float c = (float)std::cos(rad), s = (float)std::sin(rad), k = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    m[0] = x * x * k + c;
    m[1] = y * x * k + z * s;
    m[2] = x * z * k - y * s;
    m[4] = x * y * k - z * s;
    m[5] = y * y * k + c;
    m[6] = y * z * k + x * s;
    m[8] = x * z * k + y * s;
    m[9] = y * z * k - x * s;
    m[10] = z * z * k + c;
}

static float qvx7_ClampUnit(float v)
{
    return v > 1.0f ? 1.0f : (v < -1.0f ? -1.0f : v);
}

Vector3 qvx7_GetEularAngles(float angle, float ax, float ay, float az)
{
    Vector3 axis = {ax, ay, az};
    qvx7_Normalize(&axis);
    float m[11];
    if (axis.x == 0.0f && axis.y == 0.0f && axis.z == 0.0f)
        angle = 0.0f;  // no axis: no rotation (the identity)
    qvx7_AxisRotationMatrix(qvx7_GetCorrectDegree(angle), axis, m);

    float s = -m[2];
    float c0 = (float)std::cos(std::asin((double)qvx7_ClampUnit(s)));
    if (std::fabs(c0) < 0.000001f)
        c0 = 0.0f;
    float ratio = c0 != 0.0f ? m[0] / c0 : 0.0f;
    if (ratio < 0.0f && s != 0.0f) {
        c0 = -c0;
        if (std::fabs(c0) < 0.000001f)
            c0 = 0.0f;
    }
    float cx = 1.0f, sx = 0.0f, cz = 1.0f, sz = 0.0f;
    if (c0 != 0.0f) {
        cx = m[10] / c0;
        sx = m[6] / -c0;
        cz = m[0] / c0;
        sz = m[1] / -c0;
    }
    c0 = qvx7_ClampUnit(c0);
    cx = qvx7_ClampUnit(cx);
    cz = qvx7_ClampUnit(cz);

    float yAngle = (float)(std::acos((double)c0) * kDegreesPerRadian);
    float xAngle = (float)(std::acos((double)cx) * kDegreesPerRadian);
    float zAngle = (float)(std::acos((double)cz) * kDegreesPerRadian);
    if (s < 0.0f)
        yAngle = -yAngle;
    if (sx > 0.0f)
        xAngle = -xAngle;
    if (sz > 0.0f)
        zAngle = -zAngle;
    return Vector3{xAngle, yAngle, zAngle};
}
