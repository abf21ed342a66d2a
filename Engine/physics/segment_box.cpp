// A line segment against an axis-aligned box, through the outcodes of its end points.
#include "physics/segment_box.h"

uint32_t qvx7_Calc_outcode(float minX, float minY, float minZ, float maxX, float maxY, float maxZ,
                           float x, float y, float z)
{
    uint32_t code = 0;
    if (x > maxX) code |= kOutAboveX;
    else if (x < minX) code |= kOutBelowX;
    if (y > maxY) code |= kOutAboveY;
    else if (y < minY) code |= kOutBelowY;
    if (z > maxZ) code |= kOutAboveZ;
    else if (z < minZ) code |= kOutBelowZ;
    return code;
}

static uint32_t Outcode(const float box[6], Vector3 p)
{
    return qvx7_Calc_outcode(box[0], box[1], box[2], box[3], box[4], box[5], p.x, p.y, p.z);
}

// The segment's point on the face plane axis = plane; true when its two other coordinates lie within
// the box's face.
static bool CrossesFace(const float box[6], Vector3 start, Vector3 end, int axis, float plane, Vector3 *point)
{
    const float s[3] = {start.x, start.y, start.z};
    const float d[3] = {end.x - start.x, end.y - start.y, end.z - start.z};
    float p[3];
    p[axis] = plane;
    for (int other = 0; other < 3; other++) {
        if (other == axis) continue;
        p[other] = s[other] + d[other] * (plane - s[axis]) / d[axis];
    }
    *point = Vector3{p[0], p[1], p[2]};
    for (int other = 0; other < 3; other++) {
        if (other == axis) continue;
        if (!(box[other] <= p[other] && p[other] <= box[other + 3])) return false;
    }
    return true;
}

bool qvx7_Collide_linesegment_boundingbox(const float box[6], Vector3 start, Vector3 end, Vector3 *point)
{
    const uint32_t o0 = Outcode(box, start), o1 = Outcode(box, end);
    if (o0 == 0) {
        *point = start;
        return true;
    }
    if (o1 == 0) {
        *point = end;
        return true;
    }
    if (o0 & o1) return false;  // both beyond the same face plane
    static const uint32_t above[3] = {kOutAboveX, kOutAboveY, kOutAboveZ};
    static const uint32_t below[3] = {kOutBelowX, kOutBelowY, kOutBelowZ};
    for (int axis = 0; axis < 3; axis++) {
        if (o0 & above[axis]) {
            if (CrossesFace(box, start, end, axis, box[axis + 3], point)) return true;
        } else if (o0 & below[axis]) {
            if (CrossesFace(box, start, end, axis, box[axis], point)) return true;
        }
    }
    return false;
}
