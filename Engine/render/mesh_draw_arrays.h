// The level mesh's flat per-corner render arrays and their GL vertex buffers.
#pragma once

#include <cstdint>

// Rebuilds the three arrays, every triangle's flat corner numbers and centroid: into the GL buffers
// where the GL has vertex buffer objects (no arrays stay in memory then), else into the arrays in memory.
void qvx7_SetupMeshArrays(void);

// Frees the arrays and deletes the buffers (scene clear, shut-down).
void qvx7_FreeMeshRenderArrays(void);
