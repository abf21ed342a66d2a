// Projections of a point onto a line and intersections of segments and planes.
#include "runtime/math/math_intersect.h"

#include <cmath>

#include "runtime/math/math_vector.h"

// Parameter t of the foot of the perpendicular from p on a + (b - a) t.
static float qvx7_PerpendicularParameter(Vector3 p, Vector3 a, Vector3 b)
{
    // Dividing w . d by the squared length gives t in units of the whole a-b span: for p = (1, 1,
    // 0), a = (0, 0, 0) and b = (2, 0, 0), w . d = 2 and len * len = 4, so t = 0.5 and the foot is
    // (1, 0, 0).
    float len = qvx7_VectorDistance(b, a);
    Vector3 w = {p.x - a.x, p.y - a.y, p.z - a.z};
    Vector3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    return qvx7_DotProduct(w, d) / (len * len);
}

static Vector3 qvx7_PointAlong(Vector3 a, Vector3 b, float t)
{
    return Vector3{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// No range check on t, so the foot may lie beyond either end of a-b.
bool qvx7_PointOnRayPerpendicularToPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 *out)
{
    *out = qvx7_PointAlong(a, b, qvx7_PerpendicularParameter(p, a, b));
    return true;
}

bool qvx7_PointOnLinePerpendicularToPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 *out)
{
    float t = qvx7_PerpendicularParameter(p, a, b);
    // A t below 0 or above 1 puts the foot past a or past b.
    if (t < 0.0f || t > 1.0f)
        return false;
    *out = qvx7_PointAlong(a, b, t);
    return true;
}

int qvx7_LineSegmentCollidesWithPlane(Vector3 a, Vector3 b, Vector3 c, Vector3 p0, Vector3 p1,
                                      Vector3 *hit)
{
    // The normal is left unnormalised: num and den both scale with its length, so t is unaffected.
    Vector3 n = qvx7_CrossProduct(b.x - a.x, b.y - a.y, b.z - a.z, c.x - a.x, c.y - a.y, c.z - a.z);
    Vector3 w = {p0.x - a.x, p0.y - a.y, p0.z - a.z};
    Vector3 d = {p1.x - p0.x, p1.y - p0.y, p1.z - p0.z};
    float num = qvx7_DotProduct(n, w);
    float den = qvx7_DotProduct(n, d);

    // A near-zero den means the segment runs parallel to the plane; then an exactly zero num says
    // p0 already lies in it.
    if (std::fabs(den) < 0.000001f) {
        if (num != 0.0f)
            return 0;  // parallel and off the plane
        if (hit)
            *hit = p0;  // the segment lies in the plane
        return 3;
    }
    // Solving n . (p0 + d t - a) = 0 for t gives -num / den.
    float t = -num / den;
    if (t < 0.0f || t > 1.0f)
        return 0;
    if (hit)
        *hit = Vector3{p0.x + d.x * t, p0.y + d.y * t, p0.z + d.z * t};
    return 3;
}

int qvx7_GetPlaneToPlaneIntersectionLine(const float plane1[4], const float plane2[4], Vector3 *point,
                                         Vector3 *secondPoint)
{
    Vector3 na = {plane1[0], plane1[1], plane1[2]};
    Vector3 nb = {plane2[0], plane2[1], plane2[2]};
    float da = plane1[3], db = plane2[3];
    // The cross product of the two normals is the common line's direction; it is zero for parallel
    // planes or a zero normal.
    Vector3 u = qvx7_CrossProduct(na, nb);
    if (qvx7_VectorDistance(u.x, u.y, u.z, 0.0f, 0.0f, 0.0f) == 0.0f)
        return 0;

    // The point is taken as ka na + kb nb; putting it into na . x = da and nb . x = db gives these
    // two equations, whose determinant equals |u| squared, nonzero here.
    float aa = qvx7_DotProduct(na, na), bb = qvx7_DotProduct(nb, nb), ab = qvx7_DotProduct(na, nb);
    float det = aa * bb - ab * ab;
    float ka = (da * bb - db * ab) / det;
    float kb = (db * aa - da * ab) / det;
    *point = Vector3{ka * na.x + kb * nb.x, ka * na.y + kb * nb.y, ka * na.z + kb * nb.z};
    *secondPoint = Vector3{point->x + u.x, point->y + u.y, point->z + u.z};
    return 1;
}
