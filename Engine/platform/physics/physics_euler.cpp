// Euler angles of the physics kit: (x, y, z) radians <-> the rotation Rz(z) Ry(y) Rx(x).
#include <cmath>

#include "platform/physics/physics_kit.h"

// Builds the rotation in double precision, written column by column; the translation is zero.
void NewtonSetEulerAngle(const float *angles, float *matrix)
{
    if (!angles || !matrix)
        return;
    const double cx = std::cos((double)angles[0]), sx = std::sin((double)angles[0]);
    const double cy = std::cos((double)angles[1]), sy = std::sin((double)angles[1]);
    const double cz = std::cos((double)angles[2]), sz = std::sin((double)angles[2]);
    const double r[16] = {
        cz * cy,                 sz * cy,                 -sy,     0.0,
        cz * sy * sx - sz * cx,  sz * sy * sx + cz * cx,  cy * sx, 0.0,
        cz * sy * cx + sz * sx,  sz * sy * cx - cz * sx,  cy * cx, 0.0,
        0.0,                     0.0,                     0.0,     1.0,
    };
    for (int i = 0; i < 16; i++)
        matrix[i] = (float)r[i];
}

// Reads the angles back with y in [-pi/2, pi/2]. Near y = +-90 degrees (|element 2| at or beyond
// 0.99995) x and z turn about the same axis: all of that turn is given to x and z is 0. Element 2
// is clamped to +-0.999999 first, so a gimbal matrix reads back y = +-asin(0.999999).
void NewtonGetEulerAngle(const float *matrix, float *angles)
{
    if (!matrix || !angles)
        return;
    double c = matrix[2];
    if (c > 0.999999)
        c = 0.999999;
    if (c < -0.999999)
        c = -0.999999;
    const double y = std::asin(-c);
    double x, z;
    if (std::fabs((double)matrix[2]) < 0.99995) {
        z = std::atan2((double)matrix[1], (double)matrix[0]);
        x = std::atan2((double)matrix[6], (double)matrix[10]);
    } else if ((double)matrix[2] <= -0.99995) {
        x = std::atan2((double)matrix[4], (double)matrix[5]);
        z = 0.0;
    } else {
        x = -std::atan2((double)matrix[4], (double)matrix[5]);
        z = 0.0;
    }
    angles[0] = (float)x;
    angles[1] = (float)y;
    angles[2] = (float)z;
}
