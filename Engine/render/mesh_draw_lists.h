// The level mesh's per-material index lists, rebuilt every frame from the triangles marked drawn.
#pragma once

#include <cstdint>
#include <vector>

// Rebuilds every level material's index list, face normals and corner texture coordinates from the
// drawn, visible, unhidden triangles. Transparent triangles move to the front of gTriangles, nearest
// the camera first, and enter their lists far to near.
void qvx7_SetupMeshMaterialArrays(void);

// Marks exactly the `visible` triangles drawn, then rebuilds the lists as above; an all-opaque mesh
// does both in one walk.
void qvx7_SetupMeshMaterialArraysForVisible(const std::vector<uint32_t> &visible);

// The running game's lists: the triangles of the box tree's nodes in view, listed as above. A frame
// whose view, mesh and materials are those of the last build (gMeshGeneration has not moved) keeps
// that build, lists and drawn marks, without culling or walking the triangles.
void qvx7_SetupRunningGameMeshLists(void);

// Sets the drawn mark of every triangle from first on to value; a negative first does nothing.
void qvx7_MarkAllTriangles(int32_t first, uint8_t value);
