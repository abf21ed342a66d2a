// Building the level's bounding-box tree: the root around every level triangle, split recursively.
#pragma once

#include "physics/box_tree.h"

// Splits the node at the middle of its longest axis into a lower and an upper child, hands each of its
// level triangles (ownerNode the node, drawn 0) whose box fits a half to that child and marks the rest
// drawn, where they stay; then splits each child of more than 10 triangles in turn, lower first. The new
// nodes join the chain of all nodes. The node's box and triangle count must be set.
void qvx7_SubDevideAABB(AABBNode *node);

// The tree part of the rebuild: every solid face (qvx7_IsSolidLevelFace) gets its box and the root as
// its node, the root the union of their boxes, and the root is split down; the other triangles get no
// node. With no solid face the root keeps the box it had, holds nothing and has no children.
void qvx7_BuildLevelBoxTree(void);
