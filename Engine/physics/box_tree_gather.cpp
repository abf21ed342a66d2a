// Gathering the nodes of the level's bounding-box tree that a segment or a box reaches into a list.
#include "physics/box_tree_gather.h"

#include <cstdlib>

#include "physics/box_tree_boxes.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "runtime/allocate.h"

// With count and room both zero, the next add starts a fresh list of 64 slots.
void qvx7_ReleaseAABBColliders(void)
{
    free(gAABBColliders);
    gAABBColliders = nullptr;
    gNumAABBColliders = gAABBCollidersRoom = 0;
}

void qvx7_AddAABBCollider(AABBNode *node)
{
    if (gNumAABBColliders == gAABBCollidersRoom) {
        // A full list doubles its room, starting from 64: 64, 128, 256, and so on.
        int32_t room = gAABBCollidersRoom ? gAABBCollidersRoom * 2 : 64;
        gAABBColliders = qvx7_ReallocateRecords(gAABBColliders, (size_t)room, "the gathered box-tree nodes");
        gAABBCollidersRoom = room;
    }
    gAABBColliders[gNumAABBColliders++] = node;
}

// Depth first: each child the segment reaches is added before its own children, so a parent always
// precedes its descendants in the list. The node passed in is not added, and a missed child's
// subtree is skipped.
void qvx7_AddSubColliders(AABBNode *node, Vector3 start, Vector3 end, Vector3 *scratch)
{
    for (AABBNode *child : node->children) {
        if (!child) continue;
        float box[6];
        qvx7_NodeBox(child, box);
        if (!qvx7_Collide_linesegment_boundingbox(box, start, end, scratch)) continue;
        qvx7_AddAABBCollider(child);
        qvx7_AddSubColliders(child, start, end, scratch);
    }
}

// The same walk, with the inclusive box overlap test in place of the segment test.
void qvx7_qvx7_AddSubColliders2(AABBNode *node, const float box[6])
{
    for (AABBNode *child : node->children) {
        if (!child) continue;
        float childBox[6];
        qvx7_NodeBox(child, childBox);
        if (!qvx7_Ix_box_box_aligned(childBox, box)) continue;
        qvx7_AddAABBCollider(child);
        qvx7_qvx7_AddSubColliders2(child, box);
    }
}
