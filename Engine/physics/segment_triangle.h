// A line segment or a ray against one triangle given as nine floats: corner 0, corner 1, corner 2.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// Where the segment start-end crosses the triangle's plane: 1 inside the triangle (edges and corners
// included, and the far corner p1 + p2 - p0 of the parallelogram), 2 elsewhere in the parallelogram
// p0, p1, p1 + p2 - p0, p2, 0 otherwise. A segment parallel to the plane (the sine of their angle
// below 1e-6), also one lying in it, gives 0. Both end points count. A segment through an edge or a
// corner that triangles share meets at least one of them. When hit is given it receives the plane point whenever the segment
// reaches the plane; when it is null a result of 1 or 2 reports the point in s1, s2, s3.
int32_t qvx7_LineSegmentCollidesWithTriangle(const float corners[9], Vector3 start, Vector3 end, Vector3 *hit);

// The same test for the ray from origin through second, unbounded beyond second: a plane point
// outside the parallelogram gives 3 instead of 0, and a ray parallel to the plane gives 3 when the
// origin lies in the plane, else 0.
int32_t qvx7_RayCollidesWithTriangle(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit);

// The ray test kept for shadow casting: parallel as the ray above; otherwise the plane point is written
// (when hit is given) for any t, a plane point at t <= 1 gives 4 at once, and one beyond gives 1 or 2
// as the segment test, or 3 outside the parallelogram.
int32_t qvx7_RayHitsTriangleForShadow(const float corners[9], Vector3 origin, Vector3 second, Vector3 *hit);

// A segment prepared for many triangle tests: its start, direction and length, and the frame looking
// along it in which the edge tests are made.
struct SegmentFrame {
    Vector3 start;
    double direction[3];  // end - start, exact
    double lengthSquared;
    int kx, ky, kz;
    double shearX, shearY;
    float startX, startY, startZ;  // the start's coordinates on the axes kx, ky, kz
};
void qvx7_MakeSegmentFrame(Vector3 start, Vector3 end, SegmentFrame *f);

// qvx7_LineSegmentCollidesWithTriangle with an out point, on a prepared segment.
int32_t qvx7_FramedSegmentHitsTriangle(const SegmentFrame &f, const float corners[9], Vector3 *hit);
