// What the segment queries share with their callers: the reported hit point, the nearest distance so
// far and the corner buffer of one level triangle.
#pragma once

extern float s1, s2, s3;       // x, y, z of the point the last successful query reported
extern float vecDistance;      // distance from the segment start to the nearest hit so far; callers set it
extern float gTheVerts[9];     // the corners of the last triangle read by qvx7_TriangleCollPlane
