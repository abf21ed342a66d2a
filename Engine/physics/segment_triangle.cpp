// A line segment or a ray against one triangle: where it crosses the plane, then on which side of each
// edge the line passes.
//
// The side of an edge is the sign of a 2D cross product in a frame that looks along the line: each
// corner is moved to the line's start and sheared so that the line becomes the frame's origin. A
// corner's frame position depends only on the corner and the line, and the sign of each cross product
// of two frame positions is exact (see Side), so two triangles sharing an edge see it with exactly
// opposite signs, and a line through a shared edge or corner meets one triangle or both, never neither.
// The positions stay in double: a line grazing a triangle's plane sees the triangle as a thin sliver,
// and positions rounded to float would move it along the line by a few hundredths of its size.
#include "physics/segment_triangle.h"

#include <cmath>

#include "physics/physics_globals.h"

// Below this sine of the angle between the line and the plane the two count as parallel; relative, so
// that a tiny triangle or a short segment is judged by its shape, not by its size.
static const double kParallelSine = 1e-6;

// The line start + t d against the plane of the unnormalised normal of the corners: false when it runs
// parallel (also for a zero-area triangle or a zero-length segment, whose product is zero); num is
// n . (start - p0). In double: the differences of float coordinates are exact there and the normal's
// products nearly so, so that a segment grazing the plane still crosses it where it truly does (in
// float the crossing of a segment a ten-thousandth of a degree off the plane moves by whole units).
static bool CrossPlane(const SegmentFrame &f, const float corners[9], double *num, double *t)
{
    double e1[3], e2[3], toStart[3];
    const double start[3] = {f.start.x, f.start.y, f.start.z};
    for (int k = 0; k < 3; k++) {
        e1[k] = (double)corners[3 + k] - corners[k];
        e2[k] = (double)corners[6 + k] - corners[k];
        toStart[k] = start[k] - corners[k];
    }
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    double den = 0.0, squared = 0.0;
    *num = 0.0;
    for (int k = 0; k < 3; k++) {
        *num += n[k] * toStart[k];
        den += n[k] * f.direction[k];
        squared += n[k] * n[k];
    }
    if (!(den * den > kParallelSine * kParallelSine * squared * f.lengthSquared)) return false;
    *t = -*num / den;
    return true;
}

static Vector3 PointAt(const SegmentFrame &f, double t)
{
    return Vector3{(float)(f.start.x + t * f.direction[0]), (float)(f.start.y + t * f.direction[1]),
                   (float)(f.start.z + t * f.direction[2])};
}

static float Axis(Vector3 v, int k) { return k == 0 ? v.x : (k == 1 ? v.y : v.z); }

// Corner k's coordinate on axis a, read by index: the frame's axes are known only per segment.
static inline float At(const float corners[9], int k, int a) { return corners[3 * k + a]; }

void qvx7_MakeSegmentFrame(Vector3 start, Vector3 end, SegmentFrame *f)
{
    const double d[3] = {(double)end.x - start.x, (double)end.y - start.y, (double)end.z - start.z};
    const double a[3] = {std::fabs(d[0]), std::fabs(d[1]), std::fabs(d[2])};
    f->kz = a[0] >= a[1] ? (a[0] >= a[2] ? 0 : 2) : (a[1] >= a[2] ? 1 : 2);
    f->kx = (f->kz + 1) % 3;
    f->ky = (f->kx + 1) % 3;
    f->shearX = d[f->kx] / d[f->kz];
    f->shearY = d[f->ky] / d[f->kz];
    f->start = start;
    for (int k = 0; k < 3; k++) f->direction[k] = d[k];
    f->lengthSquared = d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
    f->startX = Axis(start, f->kx);
    f->startY = Axis(start, f->ky);
    f->startZ = Axis(start, f->kz);
}

struct Flat {
    double x, y;
};

// p is x, y, z.
static inline Flat InFrame(const SegmentFrame &f, const float p[3])
{
    const double z = (double)p[f.kz] - f.startZ;
    return Flat{(double)p[f.kx] - f.startX - f.shearX * z, (double)p[f.ky] - f.startY - f.shearY * z};
}

// The sign of the sum of four doubles, exactly: they are gathered into a sum of parts that do not overlap,
// by exact two-term sums, and the largest part that is not zero has the sign of the whole. Out of line:
// few sides come near enough to zero to need it.
__attribute__((noinline)) static double ExactSignOfSum(const double terms[4])
{
    double parts[4];
    int count = 0;
    for (int i = 0; i < 4; i++) {
        double q = terms[i];
        for (int j = 0; j < count; j++) {
            const double sum = q + parts[j], back = sum - q;
            parts[j] = (q - (sum - back)) + (parts[j] - back);
            q = sum;
        }
        parts[count++] = q;
    }
    for (int j = count - 1; j >= 0; j--)
        if (parts[j] != 0.0) return parts[j] > 0.0 ? 1.0 : -1.0;
    return 0.0;
}

// Twice the signed area of origin, a, b: which side of the edge a -> b the line passes; its sign is exact,
// so swapping a and b negates it. The rounded value when it is clearly away from zero, else the sign
// from the exact products (fma gives each product's rounding error).
static inline double Side(Flat a, Flat b)
{
    const double p = a.x * b.y, q = a.y * b.x, side = p - q;
    if (!(std::fabs(side) <= 0x1p-50 * (std::fabs(p) + std::fabs(q)))) return side;
    const double terms[4] = {p, std::fma(a.x, b.y, -p), -q, -std::fma(a.y, b.x, -q)};
    return ExactSignOfSum(terms);
}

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
    double num, t;
    if (!CrossPlane(f, corners, &num, &t)) return 0;
    if (!(t >= 0.0 && t <= 1.0)) return 0;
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
    double num, t;
    if (!CrossPlane(f, corners, &num, &t)) return num == 0.0 ? 3 : 0;
    if (!(t >= 0.0)) return 0;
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
    double num, t;
    if (!CrossPlane(f, corners, &num, &t)) return num == 0.0 ? 3 : 0;
    const Vector3 P = PointAt(f, t);
    if (hit) *hit = P;
    if (t <= 1.0) return 4;
    const int32_t where = WhereInParallelogram(f, corners);
    if (!where) return 3;
    if (!hit) ReportHit(P);
    return where;
}
