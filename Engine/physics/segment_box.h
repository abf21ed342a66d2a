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

// The same test, inline for the walks that ask it many times per segment; point may be null.
inline bool qvx7_SegmentMeetsBox(const float box[6], Vector3 start, Vector3 end, Vector3 *point)
{
    const float s[3] = {start.x, start.y, start.z}, e[3] = {end.x, end.y, end.z};
    // Per axis: 1 above the box, 2 below it, 0 within, as the outcodes decide.
    int side0[3], side1[3];
    bool inside0 = true, inside1 = true, apart = false;
    for (int a = 0; a < 3; a++) {
        side0[a] = s[a] > box[a + 3] ? 1 : (s[a] < box[a] ? 2 : 0);
        side1[a] = e[a] > box[a + 3] ? 1 : (e[a] < box[a] ? 2 : 0);
        inside0 &= side0[a] == 0;
        inside1 &= side1[a] == 0;
        apart |= side0[a] != 0 && side0[a] == side1[a];
    }
    if (inside0 || inside1) {
        if (point) *point = inside0 ? start : end;
        return true;
    }
    if (apart) return false;  // both beyond the same face plane
    const float d[3] = {e[0] - s[0], e[1] - s[1], e[2] - s[2]};
    // Each face on the start's side, x first: where the segment crosses its plane, and whether that
    // lies within the face.
    for (int axis = 0; axis < 3; axis++) {
        if (!side0[axis]) continue;
        const float plane = side0[axis] == 1 ? box[axis + 3] : box[axis];
        float p[3];
        p[axis] = plane;
        bool within = true;
        for (int other = 0; other < 3; other++) {
            if (other == axis) continue;
            p[other] = s[other] + d[other] * (plane - s[axis]) / d[axis];
            within &= box[other] <= p[other] && p[other] <= box[other + 3];
        }
        if (point) *point = Vector3{p[0], p[1], p[2]};
        if (within) return true;
    }
    return false;
}
