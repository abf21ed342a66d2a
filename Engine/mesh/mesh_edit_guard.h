// Editor commands that edit the level mesh keep their edit only when it leaves the mesh usable: every
// vertex place within the farthest place the camera and the physics take, every texture coordinate
// within kLargestMeshUV. Any route to a worse number (a sum that overflows, a step too small to divide
// by, a repeated scale) ends in the same check, so no command has to foresee its own. The mesh import
// holds what a file brings to the same limits.
#pragma once

#include "mesh/mesh_records.h"

// Beyond it a float steps by more than a texel of a 1024-wide texture.
constexpr float kLargestMeshUV = 1e6f;

// Whether the vertex's place is one the camera and the physics take and its texture coordinates are
// within kLargestMeshUV; a NaN is within neither.
bool qvx7_MeshVertexUsable(const MeshVertex &v);
// Whether the texture coordinates of each corner are within kLargestMeshUV.
bool qvx7_MeshTriangleUVsUsable(const MeshTriangle &t);

// Keeps the mesh as it is before a command edits it.
void qvx7_BeginMeshEdit(void);

// After the command: when a vertex or triangle it changed or added holds a place or a texture
// coordinate beyond those limits, or not finite, the mesh, its paths and groups are put back as they
// were and the console names the command. A value the command did not change is not held against it.
// Whether the edit was kept.
bool qvx7_EndMeshEdit(const char *command);
