// A tree over the level triangles that the box tree holds, for the running game's segment queries. The
// box tree keeps each triangle that crosses a split at the node that made the split, so a segment meets
// long lists near its root; this tree has sixteen children per node, each a node or one triangle, and is
// walked nearest box first. Its boxes hold more than each triangle's own box and its box test is widened
// past the rounding of the triangle test, so that it never refuses a triangle that test would accept.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The box tree changed shape: the tree is made again at the next walk.
void qvx7_ForgetSegmentTree(void);

// What a walk does with a triangle index; true ends the walk.
typedef bool (*SegmentTreeVisit)(uint32_t triangle, void *context);

// Visits, nearest box first, each level triangle placed in the box tree at its last build whose box (its
// own with its corners, and the far corner of its parallelogram, in one box or in two, widened as above;
// a triangle with two boxes may be visited once for each) the segment from
// start to end meets, skipping boxes that begin clearly farther along the segment than *reach (a
// distance from start, read before each box so that the visits may lower it). The tree names triangles
// by index and checks each it would visit against the triangle array; when triangles were moved or
// deleted since, it follows them and walks again, so a triangle may be visited twice. True when a visit
// ended the walk.
bool qvx7_WalkSegmentTree(Vector3 start, Vector3 end, const float *reach, SegmentTreeVisit visit, void *context);
