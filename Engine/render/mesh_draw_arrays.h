// The level mesh's flat per-corner render arrays and their GL vertex buffers.
#pragma once

#include <cstdint>

// Per triangle t and corner k, three floats at 9t + 3k: the corner vertex's position, the corner
// vertex's normal, and the triangle's face normal repeated on each corner.
extern float *gMeshVertexArray;
extern float *gMeshVertexNormalArray;
extern float *gMeshFaceNormalArray;

// Triangles the arrays were last built for: flat corner numbers from 0 to three times this count exist.
extern uint32_t gMeshArrayTriangles;

// GL buffers holding copies of the three arrays where the GL offers vertex buffer objects; 0 until made.
extern uint32_t gMeshVertexArrayBuffer;
extern uint32_t gMeshVertexNormalArrayBuffer;
extern uint32_t gMeshFaceNormalArrayBuffer;

// Rebuilds the three arrays, every triangle's flat corner numbers and centroid, and the buffers.
void qvx7_SetupMeshArrays(void);

// Frees the arrays and deletes the buffers (scene clear, shut-down).
void qvx7_FreeMeshRenderArrays(void);
