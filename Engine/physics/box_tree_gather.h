// Gathering the nodes of the level's bounding-box tree that a segment or a box reaches into a list.
#pragma once

#include <cstdint>

#include "physics/box_tree.h"
#include "runtime/qvx_types.h"

// Empties gAABBColliders and releases its room.
void qvx7_ReleaseAABBColliders(void);

// Appends a node to gAABBColliders.
void qvx7_AddAABBCollider(AABBNode *node);

// Each child of node that the segment meets (or whose box overlaps the box) is appended and then
// searched the same way, lower child first. The node itself is not tested or appended.
void qvx7_AddSubColliders(AABBNode *node, Vector3 start, Vector3 end, Vector3 *scratch);
void qvx7_qvx7_AddSubColliders2(AABBNode *node, const float box[6]);
