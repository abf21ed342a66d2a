// Stand-alone geometric tests over float points: segment crossings, point-in-triangle and
// point-on-segment tests, line-plane intersection, facing, and the ordering of a polygon's corners.
#pragma once

#include "runtime/qvx_types.h"

// Crosses segment b with the plane that contains line a and b's start point's perpendicular.
// Writes the crossing point in every case; true when it lies on both segments.
bool qvx7_GetLineCrossPoint(Vector3 a1, Vector3 a2, Vector3 b1, Vector3 b2, Vector3 *out);

// Cleans the *count points (drops near-duplicates and the middle one of three collinear points),
// orders them around the shape and writes them to out (room for *count points) so that their
// winding agrees with the reference normal; *count becomes the cleaned count. Fewer than three
// points are copied unchanged.
void qvx7_ConcaveShape(int *count, const Vector3 *points, Vector3 *out, float nx, float ny, float nz);

// True when the viewpoint P lies in front of the triangle's plane: N . (P - A) > 0 (B and C unused).
bool qvx7_TriangleFrontFacing(Vector3 A, Vector3 B, Vector3 C, Vector3 P, Vector3 N);

// The line through P1 and P2 against the plane through Q with normal N: false when they are
// parallel within 0.000001 (nothing written), else true with the point and its unlimited parameter t.
bool qvx7_IntersectionPointRayPlane(Vector3 Q, Vector3 N, Vector3 P1, Vector3 P2, Vector3 *point, float *t);

// True when P, projected onto the triangle's plane, lies in the triangle A, B, C (edges included).
bool qvx7_Point_in_field(const float P[3], const float A[3], const float B[3], const float C[3]);

// True when p lies on the segment a-b, tested on each axis along which the segment extends; an axis
// without extent is not compared at all.
bool qvx7_PointOnLineSegment(Vector3 a, Vector3 b, Vector3 p);

// True when P lies in the triangle A, B, C projected along the normal's largest axis, with a
// tolerance of 0.001 on the weights.
bool qvx7_Point_in_face2(const float P[3], const float A[3], const float B[3], const float C[3],
                         const float N[3]);
