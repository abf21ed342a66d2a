// Texture coordinates of the level mesh.
#pragma once

// Copies the corner u and v of every triangle, in array order, into its corner vertices; a vertex
// shared by several triangles keeps the values of the last of them.
void qvx7_ApplyTriangleUVCoordsToVertices(void);
