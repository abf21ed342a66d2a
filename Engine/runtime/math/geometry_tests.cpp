// Stand-alone geometric tests over float points: segment crossings, point-in-triangle and
// point-on-segment tests, line-plane intersection and facing.
#include "runtime/math/geometry_tests.h"

#include <cmath>

#include "runtime/math/math_intersect.h"
#include "runtime/math/math_vector.h"

static Vector3 qvx7_Sub(Vector3 a, Vector3 b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

bool qvx7_GetLineCrossPoint(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2, Vector3 *out)
{
    // F is b1's foot on line a; the plane through F with normal b1 - F contains line a.
    Vector3 F;
    qvx7_PointOnRayPerpendicularToPoint(b1, a1, a2, &F);
    Vector3 N = qvx7_Sub(b1, F);
    qvx7_Normalize(&N);

    Vector3 e = qvx7_Sub(b2, b1);
    float t = (qvx7_DotProduct(N, F) - qvx7_DotProduct(N, b1)) / qvx7_DotProduct(N, e);
    *out = Vector3{b1.x + e.x * t, b1.y + e.y * t, b1.z + e.z * t};

    float lengthA = qvx7_VectorDistance(a1, a2);
    return t >= 0.0f && t <= 1.0f && qvx7_VectorDistance(a1, *out) <= lengthA &&
           qvx7_VectorDistance(a2, *out) <= lengthA;
}

bool qvx7_TriangleFrontFacing(Vector3 A, Vector3 B, Vector3 C, Vector3 P, Vector3 N)
{
    return qvx7_DotProduct(N, qvx7_Sub(P, A)) > 0.0f;
}

bool qvx7_IntersectionPointRayPlane(Vector3 Q, Vector3 N, Vector3 P1, Vector3 P2, Vector3 *point, float *t)
{
    Vector3 d = qvx7_Sub(P2, P1);
    float den = qvx7_DotProduct(N, d);
    if (std::fabs(den) < 0.000001f)
        return false;
    float s = -qvx7_DotProduct(N, qvx7_Sub(P1, Q)) / den;
    *point = Vector3{P1.x + d.x * s, P1.y + d.y * s, P1.z + d.z * s};
    *t = s;
    return true;
}

bool qvx7_Point_in_field(const float P[3], const float A[3], const float B[3], const float C[3])
{
    Vector3 a = {A[0], A[1], A[2]};
    Vector3 e0 = qvx7_Sub(Vector3{B[0], B[1], B[2]}, a);
    Vector3 e1 = qvx7_Sub(Vector3{C[0], C[1], C[2]}, a);
    Vector3 w = qvx7_Sub(Vector3{P[0], P[1], P[2]}, a);
    float aa = qvx7_DotProduct(e0, e0), ab = qvx7_DotProduct(e0, e1), bb = qvx7_DotProduct(e1, e1);
    float wa = qvx7_DotProduct(w, e0), wb = qvx7_DotProduct(w, e1);
    float r = 1.0f / (ab * ab - aa * bb);
    // Barycentric weights of e0 and e1.
    float u = (ab * wb - bb * wa) * r;
    float v = (ab * wa - aa * wb) * r;
    if (u < 0.0f || v < 0.0f)
        return false;
    return u + v <= 1.0f;
}

bool qvx7_PointOnLineSegment(Vector3 a, Vector3 b, Vector3 p)
{
    if (qvx7_VectorDistance(a, b) == 0.0f)
        return false;
    const float ends[3][3] = {{a.x, b.x, p.x}, {a.y, b.y, p.y}, {a.z, b.z, p.z}};
    bool haveT = false;
    float lastT = 0.0f;
    for (const auto &axis : ends) {
        float d = axis[1] - axis[0];
        if (d == 0.0f)
            continue;  // no extent on this axis: the point's coordinate is not compared
        float t = (axis[2] - axis[0]) / d;
        if (t < 0.0f || t > 1.0f)
            return false;
        if (haveT && std::fabs(t - lastT) > 0.0001f)
            return false;
        haveT = true;
        lastT = t;
    }
    return true;
}

// Projection planes by the dominant axis of the normal: (i, j) for x, y and z.
static const int ij_table[3][2] = {{2, 1}, {0, 2}, {1, 0}};

bool qvx7_Point_in_face2(const float P[3], const float A[3], const float B[3], const float C[3],
                         const float N[3])
{
    float nx = std::fabs(N[0]), ny = std::fabs(N[1]), nz = std::fabs(N[2]);
    int axis = 2;  // ties favour y over x, and z over both
    if (nx > ny && nx > nz)
        axis = 0;
    else if (nx <= ny && ny > nz)
        axis = 1;
    int i = ij_table[axis][0], j = ij_table[axis][1];
    if (!(N[axis] > 0.0f)) {
        int swap = i;
        i = j;
        j = swap;
    }

    float pi = P[i] - A[i], pj = P[j] - A[j];
    float bi = B[i] - A[i], bj = B[j] - A[j];
    float ci = C[i] - A[i], cj = C[j] - A[j];
    float s, t;
    if (bi > -0.0001f && bi < 0.0001f) {
        t = pi / ci;
        if (t < -0.001f || t > 1.001f)
            return false;
        s = (pj - t * cj) / bj;
    } else {
        t = (pj * bi - pi * bj) / (cj * bi - ci * bj);
        if (t < -0.001f || t > 1.001f)
            return false;
        s = (pi - t * ci) / bi;
    }
    if (s < -0.001f)
        return false;
    return s + t <= 1.001f;
}
