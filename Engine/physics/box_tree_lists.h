// The level triangles of each box-tree node as lists of indices, so that the nodes a walk marked lead
// straight to their triangles instead of a pass over every triangle.
#pragma once

#include <cstdint>
#include <vector>

// The tree changed shape: the lists (and the segment queries' finer tree) name nothing until they are
// made again.
void qvx7_ForgetAABBTriangleLists(void);

// Writes to out the index of every level triangle whose ownerNode is touched, grouped by node, each
// node's in index order. The lists are checked against the triangles as they are read and made again
// from every triangle when one no longer matches (a triangle was deleted or the array reordered).
void qvx7_CollectTouchedTriangles(std::vector<uint32_t> *out);
