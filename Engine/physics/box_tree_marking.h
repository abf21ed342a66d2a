// Marking the nodes of the level's bounding-box tree that a segment or a box reaches.
#pragma once

#include "physics/box_tree.h"
#include "runtime/qvx_types.h"

// Both walks set touched on every node below (and including) node whose box is met and whose
// ancestors' boxes are met; they do not clear it first (qvx7_ClearAABBTouched). A null node is nothing.
// scratch receives box entry points that mean nothing to the caller.
void qvx7_RecursiveLineSegmentWorldCollision(AABBNode *node, Vector3 start, Vector3 end, Vector3 *scratch);
void qvx7_RecursiveBoxCollision(AABBNode *node, const float box[6]);
