// Point rotations about a centre: by Euler angles and about an arbitrary axis (degrees).
#include "runtime/math/math_rotate.h"

#include <cmath>

#include "runtime/math/math_angles.h"

// Degrees to radians, rounded to a float before use as the original arithmetic did.
static float qvx7_Radians(float degrees)
{
    return (float)(degrees * kRadiansPerDegree);
}

// Turns the coordinate pair by `radians` through its polar form: first = r sin(a), second = r cos(a).
// A pair at the origin stays where it is.
static void qvx7_TurnPolarPair(float *first, float *second, float radians)
{
    float r = (float)std::sqrt((double)(*first * *first + *second * *second));
    if (r == 0.0f)
        return;
    float angle = qvx7_PolarAngle(*first, *second, r) + radians;
    *first = r * (float)std::sin((double)angle);
    *second = r * (float)std::cos((double)angle);
}

Vector3 qvx7_RotateVector(Vector3 p, Vector3 c, float ax, float ay, float az)
{
    if (p.x == c.x && p.y == c.y && p.z == c.z)
        return p;
    if (ax == 0.0f && ay == 0.0f && az == 0.0f)
        return p;  // no turn: keep the point bit for bit rather than c + (p - c)
    Vector3 d = {p.x - c.x, p.y - c.y, p.z - c.z};
    if (ax != 0.0f)
        qvx7_TurnPolarPair(&d.y, &d.z, -qvx7_Radians(ax));  // y' = y cos - z sin, z' = y sin + z cos
    if (ay != 0.0f)
        qvx7_TurnPolarPair(&d.z, &d.x, -qvx7_Radians(ay));  // x' = x cos + z sin, z' = z cos - x sin
    if (az != 0.0f)
        qvx7_TurnPolarPair(&d.y, &d.x, qvx7_Radians(az));   // x' = x cos - y sin, y' = x sin + y cos
    return Vector3{c.x + d.x, c.y + d.y, c.z + d.z};
}

// One plane turn with precomputed cosine and sine: u' = u cos - v sin, v' = v cos + u sin.
static void qvx7_TurnPair(float *u, float *v, float cosA, float sinA)
{
    float nu = *u * cosA - *v * sinA;
    float nv = *v * cosA + *u * sinA;
    *u = nu;
    *v = nv;
}

// Cosine and sine of the turn that takes the pair (u, v) onto (0, r); false when r is 0.
static bool qvx7_TurnOntoSecond(float u, float v, float *cosA, float *sinA)
{
    float r = (float)std::sqrt((double)(u * u + v * v));
    if (!(r > 0.0f))
        return false;
    *cosA = v / r;
    *sinA = u / r;
    return true;
}

Vector3 qvx7_RotateVectorArbitrary(Vector3 p, Vector3 c, Vector3 axis, float angle)
{
    if (p.x == c.x && p.y == c.y && p.z == c.z)
        return p;
    Vector3 d = {p.x - c.x, p.y - c.y, p.z - c.z};
    Vector3 a = axis;

    // Turn about y so that the axis leaves the x direction, then about x so that it lies along +z.
    float cos1, sin1, cos2, sin2;
    bool turn1 = qvx7_TurnOntoSecond(a.x, a.z, &cos1, &sin1);
    if (turn1) {
        qvx7_TurnPair(&d.x, &d.z, cos1, sin1);
        qvx7_TurnPair(&a.x, &a.z, cos1, sin1);
    }
    bool turn2 = qvx7_TurnOntoSecond(a.y, a.z, &cos2, &sin2);
    if (turn2)
        qvx7_TurnPair(&d.y, &d.z, cos2, sin2);

    float rad = qvx7_Radians(angle);
    qvx7_TurnPair(&d.x, &d.y, (float)std::cos((double)rad), (float)std::sin((double)rad));

    // Undo the two turns in reverse order (the inverse turn negates the sine).
    if (turn2)
        qvx7_TurnPair(&d.y, &d.z, cos2, -sin2);
    if (turn1)
        qvx7_TurnPair(&d.x, &d.z, cos1, -sin1);
    return Vector3{c.x + d.x, c.y + d.y, c.z + d.z};
}
