// Axis-aligned boxes drawn as lines: the editor's entity boxes and the level's bounding-box tree.
#pragma once

#include "physics/box_tree.h"

// The twelve edges of the box with corners (x1, y1, z1) and (x2, y2, z2): the loop at y2, the loop
// at y1, then the four vertical edges, in the current colour and state.
void qvx7_DrawAABB(float x1, float y1, float z1, float x2, float y2, float z2);

// The boxes of the node's subtree, children first, as white unlit untextured lines.
void qvx7_qvx7_DrawAABBsRecursively(const AABBNode *node);

// The twelve edges of a box given by its eight corners: the loops 0-1-2-3 and 4-5-6-7, then the
// edges 0-4, 1-5, 2-6 and 3-7.
void qvx7_DrawBox(const float corners[8][3]);
