// A line segment against an axis-aligned box, through the outcodes of its end points.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// Outcode bits of a point against a box; 0 means inside, faces included.
enum : uint32_t {
    kOutAboveX = 1, kOutBelowX = 2,
    kOutAboveY = 4, kOutBelowY = 8,
    kOutBelowZ = 16, kOutAboveZ = 32,
};

uint32_t qvx7_Calc_outcode(float minX, float minY, float minZ, float maxX, float maxY, float maxZ,
                           float x, float y, float z);

// True when the segment meets the box (six floats: min x, y, z, max x, y, z). point receives the start
// when it lies inside, else the end when that lies inside, else the point where the segment enters
// through a face on the start's side (tried x, y, z). False when both ends lie beyond one face plane or
// no face on the start's side is crossed within the box; point may then be partly overwritten.
bool qvx7_Collide_linesegment_boundingbox(const float box[6], Vector3 start, Vector3 end, Vector3 *point);
