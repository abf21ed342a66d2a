// The level mesh's flat per-corner render arrays and their GL vertex buffers.
#pragma once

#include <cstdint>

// Rebuilds the three arrays, every triangle's flat corner numbers and centroid: into the GL buffers
// where the GL has vertex buffer objects (no arrays stay in memory then), else into the arrays in memory.
// Of the two normal arrays it fills the ones that some material draws with now (smooth materials the
// vertex normals, the others the face normals); without a buffer of its own, the other waits.
void qvx7_SetupMeshArrays(void);

// Fills the normal array that a smooth (true) or other material draws with, when the last build left
// it out: from the triangles as they are now, each at its own flat corners.
void qvx7_MakeFlatNormalsReady(bool smooth);

// Frees the arrays and deletes the buffers (scene clear, shut-down).
void qvx7_FreeMeshRenderArrays(void);
