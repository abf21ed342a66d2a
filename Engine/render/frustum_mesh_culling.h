// Culling the level mesh in the running game through its bounding-box tree.
#pragma once

#include <cstdint>
#include <vector>

#include "physics/box_tree.h"

// When the node exists and is not outside the frustum: its first child, then its second child
// (recursively), then the node itself get touched set.
void qvx7_CheckAABBWithPlanesRecursively(AABBNode *node);

// Clears touched in every node, marks the visible nodes from the root and gives the level triangles
// whose ownerNode is marked, in a list kept until the next call.
const std::vector<uint32_t> &qvx7_VisibleMeshTriangles(void);

// Clears touched in every node, marks the visible nodes from the root and sets drawn on each level
// triangle whose ownerNode is marked (a triangle with no node is not). The frame has cleared drawn.
void qvx7_HandleMeshCulling(void);

// For each child of node that exists and is not outside the frustum: appends it to gAABBColliders and
// searches it the same way.
void qvx7_AddSubCullers(AABBNode *node);
