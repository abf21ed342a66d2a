// Tests between axis-aligned boxes and points.
#include "physics/box_tree_boxes.h"

// On each axis the boxes must share at least one point; with a = (0,0,0,1,1,1) and b =
// (1,0,0,2,1,1), x gives 0 <= 2 and 1 <= 1, so they overlap.
bool qvx7_Ix_box_box_aligned(const float a[6], const float b[6])
{
    for (int axis = 0; axis < 3; axis++)
        if (!(a[axis] <= b[axis + 3] && b[axis] <= a[axis + 3])) return false;
    return true;
}

// A box equal to outer counts as inside it.
bool qvx7_AABBinAABB(const float inner[6], const float outer[6])
{
    for (int axis = 0; axis < 3; axis++)
        if (!(inner[axis] >= outer[axis] && inner[axis + 3] <= outer[axis + 3])) return false;
    return true;
}

bool qvx7_EqualAABBs(const float a[6], const float b[6])
{
    // Plain float equality: 0.0 and -0.0 match, and a box holding NaN never equals even itself.
    for (int i = 0; i < 6; i++)
        if (a[i] != b[i]) return false;
    return true;
}

bool qvx7_VertexInAABB(const float box[6], float x, float y, float z)
{
    const float p[3] = {x, y, z};
    for (int axis = 0; axis < 3; axis++)
        if (!(box[axis] <= p[axis] && p[axis] <= box[axis + 3])) return false;
    return true;
}
