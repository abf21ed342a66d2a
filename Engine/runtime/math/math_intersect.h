// Projections of a point onto a line and intersections of segments and planes.
#pragma once

#include "runtime/qvx_types.h"

// Foot of the perpendicular from p on the unbounded line through a and b; always true
// (a == b gives NaN coordinates).
bool qvx7_PointOnRayPerpendicularToPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 *out);

// The same foot, written and true only when it lies on the segment a-b; false leaves out unchanged.
bool qvx7_PointOnLinePerpendicularToPoint(Vector3 p, Vector3 a, Vector3 b, Vector3 *out);

// Segment p0-p1 against the unbounded plane of the triangle a, b, c: 3 with the meeting point in
// hit (when hit is given) when the segment reaches the plane, else 0. A segment lying in the plane
// meets it at p0.
int qvx7_LineSegmentCollidesWithPlane(Vector3 a, Vector3 b, Vector3 c, Vector3 p0, Vector3 p1,
                                      Vector3 *hit);

// Planes are (normal x, y, z, distance d) with normal . x = d. Writes a point of the common line and
// that point plus the line's direction; 1, or 0 for parallel planes (nothing written).
int qvx7_GetPlaneToPlaneIntersectionLine(const float plane1[4], const float plane2[4], Vector3 *point,
                                         Vector3 *secondPoint);
