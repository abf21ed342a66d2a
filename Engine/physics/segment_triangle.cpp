// A line segment or a ray against one triangle: where it crosses the plane, then on which side of each
// edge the line passes.
//
// The side of an edge is the sign of a 2D cross product in a frame that looks along the line: each
// corner is moved to the line's start and sheared so that the line becomes the frame's origin. A
// corner's frame position depends only on the corner and the line, and each cross product of two float
// positions is exact in double before its one rounding, so its sign is exact and two triangles sharing
// an edge see it with exactly opposite signs. A line through a shared edge or corner therefore meets
// one triangle or both, never neither; the plane point and its distance come from the plane as before.
#include "physics/segment_triangle.h"

#include <cmath>

#include "physics/physics_globals.h"
#include "runtime/math/math_vector.h"

static Vector3 Corner(const float corners[9], int k) { return Vector3{corners[3 * k], corners[3 * k + 1], corners[3 * k + 2]}; }

static Vector3 Minus(Vector3 a, Vector3 b) { return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}; }

static double Length(Vector3 v) { return std::sqrt((double)v.x * v.x + (double)v.y * v.y + (double)v.z * v.z); }

// Below this sine of the angle between the line and the plane the two count as parallel; relative, so
// that a tiny triangle or a short segment is judged by its shape, not by its size.
static const double kParallelSine = 1e-6;

// The line start + t d against the plane of the unnormalised normal of the corners: false when it runs
// parallel (also for a zero-area triangle or a zero-length segment, whose product is zero); num is
// n . (start - p0).
static bool CrossPlane(const SegmentFrame &f, const float corners[9], float *num, float *t)
{
    const Vector3 p0 = Corner(corners, 0);
    const Vector3 n = qvx7_CrossProduct(Minus(Corner(corners, 1), p0), Minus(Corner(corners, 2), p0));
    *num = qvx7_DotProduct(n, Minus(f.start, p0));
    const float den = qvx7_DotProduct(n, f.d);
    if (!(std::fabs((double)den) > kParallelSine * Length(n) * f.length)) return false;
    *t = -*num / den;
    return true;
}

static Vector3 PointAt(const SegmentFrame &f, float t)
{
    return Vector3{f.start.x + t * f.d.x, f.start.y + t * f.d.y, f.start.z + t * f.d.z};
}

static float Axis(Vector3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

// Corner k's coordinate on axis a, read by index: the frame's axes are known only per segment.
static inline float At(const float corners[9], int k, int a) { return corners[3 * k + a]; }

void qvx7_MakeSegmentFrame(Vector3 start, Vector3 end, SegmentFrame *f)
{
    const Vector3 d = Minus(end, start);
    const double a[3] = {std::fabs((double)d.x), std::fabs((double)d.y), std::fabs((double)d.z)};
    f->kz = a[0] >= a[1] ? (a[0] >= a[2] ? 0 : 2) : (a[1] >= a[2] ? 1 : 2);
    f->kx = (f->kz + 1) % 3;
    f->ky = (f->kx + 1) % 3;
    f->shearX = (double)Axis(d, f->kx) / Axis(d, f->kz);
    f->shearY = (double)Axis(d, f->ky) / Axis(d, f->kz);
    f->start = start;
    f->d = d;
    f->length = Length(d);
    f->startX = Axis(start, f->kx);
    f->startY = Axis(start, f->ky);
    f->startZ = Axis(start, f->kz);
}

struct Flat {
    float x, y;
};

// Rounded to float once, so that the products below are exact in double. p is x, y, z.
static inline Flat InFrame(const SegmentFrame &f, const float p[3])
{
    const double z = (double)p[f.kz] - f.startZ;
    return Flat{(float)((double)p[f.kx] - f.startX - f.shearX * z), (float)((double)p[f.ky] - f.startY - f.shearY * z)};
}

// Twice the signed area of origin, a, b: which side of the edge a -> b the line passes. Swapping a and b
// negates it exactly.
static double Side(Flat a, Flat b) { return (double)a.x * b.y - (double)a.y * b.x; }

// Inside a triangle whose edges the line sees with these sides: none on the other side of another, and
// not all zero (a triangle seen edge-on).
static bool Within(double s0, double s1, double s2)
{
    if (s0 == 0.0 && s1 == 0.0 && s2 == 0.0) return false;
    return (s0 >= 0.0 && s1 >= 0.0 && s2 >= 0.0) || (s0 <= 0.0 && s1 <= 0.0 && s2 <= 0.0);
}

// 1 in the triangle p0, p1, p2 (edges and corners included) and at the far corner p3 = p1 + p2 - p0,
// 2 in the rest of the parallelogram, the triangle p1, p3, p2 that shares the edge p1 p2, 0 outside it.
static int32_t WhereInParallelogram(const SegmentFrame &f, const float corners[9])
{
    const Flat a = InFrame(f, corners), b = InFrame(f, corners + 3), c = InFrame(f, corners + 6);
    const double diagonal = Side(b, c);
    if (Within(Side(a, b), diagonal, Side(c, a))) return 1;
    float farCorner[3];
    for (int k = 0; k < 3; k++) farCorner[k] = At(corners, 1, k) + (At(corners, 2, k) - At(corners, 0, k));
    const Flat far = InFrame(f, farCorner);
    const double toFar = Side(b, far), fromFar = Side(far, c);
    if (!Within(toFar, fromFar, -diagonal)) return 0;
    return toFar == 0.0 && fromFar == 0.0 ? 1 : 2;
}

static void ReportHit(Vector3 P)
{
    s1 = P.x;
    s2 = P.y;
    s3 = P.z;
}

int32_t qvx7_FramedSegmentHitsTriangle(const SegmentFrame &f, const float corners[9], Vector3 *hit)
{
    float num, t;
    if (!CrossPlane(f, corners, &num, &t)) return 0;
    if (!(t >= 0.0f && t <= 1.0f)) return 0;
    *hit = PointAt(f, t);
    return WhereInParallelogram(f, corners);
}

int32_t qvx7_LineSegmentCollidesWithTriangle(const float corners[9], Vector3 start, Vector3 end, Vector3 *hit)
{
    SegmentFrame f;
    qvx7_MakeSegmentFrame(start, end, &f);
    if (hit) return qvx7_FramedSegmentHitsTriangle(f, corners, hit);
    Vector3 P;
    const int32_t where = qvx7_FramedSegmentHitsTriangle(f, corners, &P);
    if (where) ReportHit(P);
    return where;
}

int32_t qvx7_RayCollidesWithTriangle(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit)
{
    SegmentFrame f;
    qvx7_MakeSegmentFrame(origin, second, &f);
    float num, t;
    if (!CrossPlane(f, corners, &num, &t)) return num == 0.0f ? 3 : 0;
    if (!(t >= 0.0f)) return 0;
    const Vector3 P = PointAt(f, t);
    if (hit) *hit = P;
    const int32_t where = WhereInParallelogram(f, corners);
    if (!where) return 3;
    if (!hit) ReportHit(P);
    return where;
}

int32_t qvx7_RayHitsTriangleForShadow(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit)
{
    SegmentFrame f;
    qvx7_MakeSegmentFrame(origin, second, &f);
    float num, t;
    if (!CrossPlane(f, corners, &num, &t)) return num == 0.0f ? 3 : 0;
    const Vector3 P = PointAt(f, t);
    if (hit) *hit = P;
    if (t <= 1.0f) return 4;
    const int32_t where = WhereInParallelogram(f, corners);
    if (!where) return 3;
    if (!hit) ReportHit(P);
    return where;
}
