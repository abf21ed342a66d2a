// Face normals of many triangles at once.
#pragma once

#include <cstddef>
#include <cstdint>

// Writes the unit normal of (b - a) x (c - a) of each of `count` triangles to out (three floats a
// triangle), (0, 0, 0) for a degenerate one: the same bits qvx7_GetNormalOfTrig gives each triangle.
// Corner k of triangle t is point corners[3 * t + k]; point i's x, y and z are points[stride * i]
// and the two floats after it (stride counts floats, so the points may sit inside larger records).
void qvx7_FaceNormals(const float *points, size_t stride, const uint32_t *corners, size_t count, float *out);
