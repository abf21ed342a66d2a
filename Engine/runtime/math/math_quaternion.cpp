// Quaternions and the 3x3 rotation part of OpenGL-order matrices (elements 0-2, 4-6, 8-10).
#include "runtime/math/math_quaternion.h"

#include <cmath>
#include <initializer_list>

// Half the root of max(0, diagonal), carrying the sign of `sign` (the sign bit, so -0 is negative).
static float qvx7_HalfRootSigned(float diagonal, float sign)
{
    // Rounding can push a diagonal combination of a rotation slightly below zero, so it is clamped
    // to 0 before the root.
    float half = 0.5f * (float)std::sqrt((double)(diagonal > 0.0f ? diagonal : 0.0f));
    return std::copysign(half, sign);
}

Quaternion qvx7_QuaternionFromMatrix(const float m[16])
{
    Quaternion q;
    // For the identity matrix the x, y and z combinations are 0 and the differences are 0, giving
    // +0; w is 0.5 * sqrt(4) = 1, so the result is (0, 0, 0, 1).
    q.x = qvx7_HalfRootSigned(1.0f + m[0] - m[5] - m[10], m[9] - m[6]);
    q.y = qvx7_HalfRootSigned(1.0f - m[0] + m[5] - m[10], m[2] - m[8]);
    q.z = qvx7_HalfRootSigned(1.0f - m[0] - m[5] + m[10], m[4] - m[1]);
    // A sign argument of 1 keeps w non-negative.
    q.w = qvx7_HalfRootSigned(1.0f + m[0] + m[5] + m[10], 1.0f);
    return q;
}

void qvx7_MatrixFromQuaternion(float x, float y, float z, float w, float m[16])
{
    m[0] = 1.0f - 2.0f * (y * y + z * z);
    m[1] = 2.0f * (x * y - w * z);
    m[2] = 2.0f * (x * z + w * y);
    m[4] = 2.0f * (x * y + w * z);
    m[5] = 1.0f - 2.0f * (x * x + z * z);
    m[6] = 2.0f * (y * z - w * x);
    m[8] = 2.0f * (x * z - w * y);
    m[9] = 2.0f * (y * z + w * x);
    m[10] = 1.0f - 2.0f * (x * x + y * y);
}

Quaternion qvx7_MultiplyQuaternions(Quaternion a, Quaternion b)
{
    Quaternion q;
    // Each component is the Hamilton product term for that axis, with the cross-product terms a.y
    // b.z - a.z b.y and so on.
    q.x = a.w * b.x + b.w * a.x + a.y * b.z - a.z * b.y;
    q.y = a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x;
    q.z = a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w;
    q.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return q;
}

Quaternion qvx7_SlerpQuaternions(Quaternion a, Quaternion b, float t)
{
    double ax = a.x, ay = a.y, az = a.z, aw = a.w;
    double bx = b.x, by = b.y, bz = b.z, bw = b.w;
    double cosine = ax * bx + ay * by + az * bz + aw * bw;
    // A cosine of magnitude 1 or more returns a unchanged, before any flip, for b equal to a and
    // for b equal to -a.
    if (std::fabs(cosine) >= 1.0)
        return a;
    // Negating every component of a keeps the rotation it stands for, while the dot product with b
    // becomes positive.
    if (cosine < 0.0) {  // take the shorter arc
        ax = -ax, ay = -ay, az = -az, aw = -aw;
        cosine = -cosine;
    }
    double theta = std::acos(cosine);
    double sine = std::sqrt(1.0 - cosine * cosine);
    // When the sine is below 0.001, both weights stay 0.5, so the result is the average of a and b
    // whatever t is.
    double wa = 0.5, wb = 0.5;
    if (std::fabs(sine) >= 0.001) {
        wa = std::sin((1.0 - t) * theta) / sine;
        wb = std::sin(t * theta) / sine;
    }
    return Quaternion{(float)(ax * wa + bx * wb), (float)(ay * wa + by * wb), (float)(az * wa + bz * wb),
                      (float)(aw * wa + bw * wb)};
}

float qvx7_MatrixDeterminant(const float m[16])
{
    // The 3x3 determinant expanded over the nine rotation elements; the other seven elements are
    // not read.
    return m[0] * m[5] * m[10] + m[8] * m[1] * m[6] + m[9] * m[2] * m[4] - m[8] * m[2] * m[5] -
           m[9] * m[0] * m[6] - m[10] * m[1] * m[4];
}

void qvx7_ComputeInverseMatrix(const float m[16], float out[16])
{
    // A zero determinant makes k infinite.
    float k = 1.0f / qvx7_MatrixDeterminant(m);
    float r[11];
    // Each element is a 2x2 cofactor taken from the transposed position, times k, so that r holds
    // the adjugate divided by the determinant.
    r[0] = (m[5] * m[10] - m[9] * m[6]) * k;
    r[1] = (m[2] * m[9] - m[10] * m[1]) * k;
    r[2] = (m[1] * m[6] - m[5] * m[2]) * k;
    r[4] = (m[6] * m[8] - m[10] * m[4]) * k;
    r[5] = (m[0] * m[10] - m[8] * m[2]) * k;
    r[6] = (m[2] * m[4] - m[6] * m[0]) * k;
    r[8] = (m[4] * m[9] - m[8] * m[5]) * k;
    r[9] = (m[1] * m[8] - m[9] * m[0]) * k;
    r[10] = (m[0] * m[5] - m[4] * m[1]) * k;
    // Written after every element is read, so m and out may be the same matrix.
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        out[i] = r[i];
}
