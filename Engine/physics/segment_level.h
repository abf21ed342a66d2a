// Line segments against the level mesh: the nearest hit and the any-hit test.
#pragma once

#include "mesh/mesh_records.h"
#include "runtime/qvx_types.h"

// Copies the positions of the triangle's three corner vertices, in corner order, into corners.
void qvx7_TriangleCorners(const MeshTriangle *t, float corners[9]);

// The same into gTheVerts, which it returns; the next call overwrites it.
float *qvx7_TriangleCollPlane(const MeshTriangle *t);

// The nearest hit inside a level triangle. Outside the running game every triangle is a candidate; in
// the running game only those the last level build placed in the box tree (a triangle with no node is
// none), and among them the answers are the same. A triangle naming a missing vertex is never hit. A
// hit strictly nearer than vecDistance lowers it and is written to hit, which is left alone otherwise;
// of equally near hits the lowest triangle index wins. True when any candidate was hit, even if none
// was nearer.
bool qvx7_CollideLineSegmentWorld(Vector3 start, Vector3 end, Vector3 *hit);

// True at the first candidate, as above, hit inside; leaves vecDistance, s1, s2, s3 and scratch alone.
bool qvx7_LineSegmentColliding(Vector3 start, Vector3 end, Vector3 *scratch);
