// Moving upright cylinder against a resting one.
#include "physics/swept_cylinders.h"

#include <cmath>

#include "physics/physics_globals.h"
#include "physics/swept_sphere.h"
#include "runtime/math/math_vector.h"

bool qvx7_CollisionOfTwoCylinders(Vector3 v, Vector3 mover, float h1, float r1, Vector3 other, float h2, float r2,
                                  Vector3 *point, float *time)
{
    const float dx = mover.x - other.x, dz = mover.z - other.z;
    const float a = v.x * v.x + v.z * v.z, b = 2 * (dx * v.x + dz * v.z);
    // a t² + b t + c = 0 when the horizontal centre gap equals r1 + r2: with dx 3, dz 0, v.x -2
    // and r1 + r2 = 2 the roots are 0.5 and 2.5, so the touch is at 0.5.
    const float c = dx * dx + dz * dz - (r1 + r2) * (r1 + r2);
    const bool overlapping = std::sqrt(dx * dx + dz * dz) <= r1 + r2;
    if (overlapping && !gDoInnerCollision) return false;
    float t;
    if (qvx7_GetLowestRoot(a, b, c, 1.0f, &t)) {
        const float g = mover.y + t * v.y - other.y;
        if (!(std::fabs(g) <= h1 + h2)) return false;
        Vector3 towards = {dx + t * v.x, g, dz + t * v.z};
        qvx7_Normalize(&towards);
        *point = Vector3{other.x + r2 * towards.x, other.y + r2 * towards.y, other.z + r2 * towards.z};
        *time = t;
        return true;
    }
    // When overlapping, this is reached only with gDoInnerCollision on, given the earlier return.
    // A mover with no horizontal velocity (a = 0) also lands here.
    if (!overlapping || !(h1 + h2 - std::fabs(mover.y + v.y - other.y) > 0)) return false;
    *point = Vector3{mover.x + v.x, other.y + h2 + h1 + 0.0001f, mover.z + v.z};
    *time = 0;
    return true;
}
