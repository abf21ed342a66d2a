// A line segment or a ray against one triangle: where it crosses the plane, then where that point lies
// in the parallelogram the triangle's two sides from corner 0 span.
#include "physics/segment_triangle.h"

#include <cmath>

#include "physics/physics_globals.h"
#include "runtime/math/math_vector.h"

static Vector3 Corner(const float corners[9], int k) { return Vector3{corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]}; }

static Vector3 Minus(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

// The line start + t (end - start) against the plane of the unnormalised normal of the corners: false
// when it runs parallel (also for a zero-area triangle, whose normal is zero); num is n . (start - p0).
static bool CrossPlane(const float corners[9], Vector3 start, Vector3 end, float *num, float *t)
{
    const Vector3 p0 = Corner(corners, 0);
    const Vector3 n = qvx7_CrossProduct(Minus(Corner(corners, 1), p0), Minus(Corner(corners, 2), p0));
    *num = qvx7_DotProduct(n, Minus(start, p0));
    const float den = qvx7_DotProduct(n, Minus(end, start));
    if (std::fabs((double)den) < 1e-6) return false;
    *t = -*num / den;
    return true;
}

static Vector3 PointAt(Vector3 start, Vector3 end, float t)
{
    return Vector3{start.x + t * (end.x - start.x), start.y + t * (end.y - start.y), start.z + t * (end.z - start.z)};
}

// P = p0 + u e1 + v e2 with e1 = p1 - p0, e2 = p2 - p0: 1 in the triangle (u + v <= 1) and at the far
// corner (u = v = 1), 2 in the rest of the parallelogram, 0 outside it.
static int32_t WhereInParallelogram(const float corners[9], Vector3 P)
{
    const Vector3 p0 = Corner(corners, 0);
    const Vector3 e1 = Minus(Corner(corners, 1), p0), e2 = Minus(Corner(corners, 2), p0), q = Minus(P, p0);
    const float a = qvx7_DotProduct(e1, e1), b = qvx7_DotProduct(e1, e2), c = qvx7_DotProduct(e2, e2);
    const float d1 = qvx7_DotProduct(q, e1), d2 = qvx7_DotProduct(q, e2);
    const float k = 1.0f / (b * b - a * c);
    const float u = (b * d2 - c * d1) * k, v = (b * d1 - a * d2) * k;
    if (!(u >= 0.0f && u <= 1.0f && v >= 0.0f && v <= 1.0f)) return 0;  // not-a-number counts as outside
    const float sum = u + v;
    if (sum <= 1.0f) return 1;
    return sum < 2.0f ? 2 : 1;
}

static void ReportHit(Vector3 P)
{
    s1 = P.x;
    s2 = P.y;
    s3 = P.z;
}

int32_t qvx7_LineSegmentCollidesWithTriangle(const float corners[9], Vector3 start, Vector3 end, Vector3 *hit)
{
    float num, t;
    if (!CrossPlane(corners, start, end, &num, &t)) return 0;
    if (!(t >= 0.0f && t <= 1.0f)) return 0;
    const Vector3 P = PointAt(start, end, t);
    if (hit) *hit = P;
    const int32_t where = WhereInParallelogram(corners, P);
    if (!hit && where) ReportHit(P);
    return where;
}

int32_t qvx7_RayCollidesWithTriangle(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit)
{
    float num, t;
    if (!CrossPlane(corners, origin, second, &num, &t)) return num == 0.0f ? 3 : 0;
    if (!(t >= 0.0f)) return 0;
    const Vector3 P = PointAt(origin, second, t);
    if (hit) *hit = P;
    const int32_t where = WhereInParallelogram(corners, P);
    if (!where) return 3;
    if (!hit) ReportHit(P);
    return where;
}

int32_t qvx7_RayHitsTriangleForShadow(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit)
{
    float num, t;
    if (!CrossPlane(corners, origin, second, &num, &t)) return num == 0.0f ? 3 : 0;
    const Vector3 P = PointAt(origin, second, t);
    if (hit) *hit = P;
    if (t <= 1.0f) return 4;
    const int32_t where = WhereInParallelogram(corners, P);
    if (!where) return 3;
    if (!hit) ReportHit(P);
    return where;
}
