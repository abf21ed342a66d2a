// Point in triangle by projection.
#include "physics/point_in_face.h"

#include <cmath>

namespace {

float Axis(Vector3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

}  // namespace

bool qvx7_Point_in_face(Vector3 point, Vector3 c0, Vector3 c1, Vector3 c2, Vector3 normal, float *a, float *b)
{
    // The dominant axis of the normal, with ties going to z, then y: a normal (0.2, -0.9, 0.3)
    // gives k = 1.
    const float nx = std::fabs(normal.x), ny = std::fabs(normal.y), nz = std::fabs(normal.z);
    int k;
    if (nx > ny) k = nx > nz ? 0 : 2;
    else k = ny > nz ? 1 : 2;
    // The projection axes: x -> (z, y), y -> (x, z), z -> (y, x) for a positive k component, swapped
    // otherwise.
    static const int kAxes[3][2] = {{2, 1}, {0, 2}, {1, 0}};
    int i = kAxes[k][0], j = kAxes[k][1];
    // For that normal the y component is negative, so the axes swap from (x, z) to (z, x).
    if (!(Axis(normal, k) > 0.0f)) {
        const int swap = i;
        i = j;
        j = swap;
    }
    const Vector3 p = {point.x - c0.x, point.y - c0.y, point.z - c0.z};
    const Vector3 e = {c1.x - c0.x, c1.y - c0.y, c1.z - c0.z};
    const Vector3 f = {c2.x - c0.x, c2.y - c0.y, c2.z - c0.z};
    const float pi = Axis(p, i), pj = Axis(p, j), ei = Axis(e, i), ej = Axis(e, j), fi = Axis(f, i), fj = Axis(f, j);
    float wa, wb;
    // With e nearly flat along i, b comes from the i components alone, then a from j.
    if (ei > -0.0001f && ei < 0.0001f) {
        wb = pi / fi;
        wa = (pj - wb * fj) / ej;
    } else {
        // Otherwise p = a e + b f is solved in the projected plane by Cramer's rule.
        wb = (pj * ei - pi * ej) / (fj * ei - fi * ej);
        wa = (pi - wb * fi) / ei;
    }
    if (a) *a = wa;
    if (b) *b = wb;
    return wb >= 0.0f && wb <= 1.0f && wa >= 0.0f && wa + wb <= 1.0f;
}
