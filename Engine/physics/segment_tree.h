// A finer tree over the level triangles that the box tree holds, for the running game's segment
// queries. The box tree keeps each triangle that crosses a split at the node that made the split, so a
// segment meets long lists near its root; this tree holds at most four triangles per leaf, its boxes
// made from the triangles' own boxes, and is walked nearest box first. Its own box test is widened past
// rounding, so that it only narrows the search; each triangle is then held to the box tree's rules.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The box tree changed shape: the tree is made again at the next walk.
void qvx7_ForgetSegmentTree(void);

// The segment of a walk and the box-tree node of the triangle it visits.
struct SegmentTreeWalk {
    Vector3 start, end;
    uint32_t owner;  // the tree's own index of the visited triangle's box-tree node
};

// Whether the walk's segment reaches the visited triangle's box-tree node: meets the node's box and those
// of all its ancestors, each tested once per walk, as qvx7_Collide_linesegment_boundingbox decides. The
// triangle is a candidate only when it does; a visit asks after the tests that may turn it down sooner.
bool qvx7_WalkReachesNode(const SegmentTreeWalk &walk);

// What a walk does with a triangle index; true ends the walk.
typedef bool (*SegmentTreeVisit)(uint32_t triangle, const SegmentTreeWalk &walk, void *context);

// Visits, nearest box first, each level triangle whose box the segment from start to end meets as
// qvx7_Collide_linesegment_boundingbox decides, skipping boxes that begin farther along the segment than
// *reach (a distance from start, read before each box so that the visits may lower it). The tree names
// triangles by index and checks each it would visit against the triangle array; when triangles were
// moved or deleted since, it follows them and walks again, so a triangle may be visited twice. True when
// a visit ended the walk.
bool qvx7_WalkSegmentTree(Vector3 start, Vector3 end, const float *reach, SegmentTreeVisit visit, void *context);
