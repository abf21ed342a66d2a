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

bool qvx7_Collide_linesegment_boundingbox(const float box[6], Vector3 start, Vector3 end, Vector3 *point)
{
    return qvx7_SegmentMeetsBox(box, start, end, point);
}
