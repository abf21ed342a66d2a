// Texture coordinates of the level mesh: the editor's mappings of the selection, and the copy of
// corner coordinates into vertices that follows a mesh import.
#pragma once

#include "runtime/qvx_types.h"

// Copies the corner u and v of every triangle, in array order, into its corner vertices; a vertex
// shared by several triangles keeps the values of the last of them.
void qvx7_ApplyTriangleUVCoordsToVertices(void);

// Cylindrical mapping about the vertical axis through the selection's centre, of the fully selected
// triangles: u goes round once, v runs down the selection's height; a triangle across the seam gets
// its low corners moved past 1.
void qvx7_CalculateCylindricTextureCoords(void);

// Planar mapping of the fully selected triangles along their averaged normal, or along (x, y, z) when
// useDirection is set, turned by rotation degrees about the projected vertical: u and v are the
// projected x and z from the smallest ones, less the offsets, divided by the sizes.
void qvx7_CalculateGeometryTextureCoords(float sizeU, float sizeV, float offsetU, float offsetV, float rotation,
                                         bool useDirection, float x, float y, float z);

// The extents along x and z (y is 0) of the fully selected triangles as the planar mapping with the
// same arguments projects them: the sizes that map the selection onto 0 to 1.
Vector3 qvx7_MatchUVAccordingToAveragedNormal(float rotation, bool useDirection, float x, float y, float z);

// Editor commands.
void qvx7_GenerateAndApplyMeshCylindricUVMapping(void);
void qvx7_GenerateAndApplyMeshUVMapping_5fb3f(float sizeU, float sizeV, float offsetU, float offsetV, float rotation,
                                              bool useDirection, float x, float y, float z);
char *qvx7_GetMatchingUVSizesForMesh_fb3f_2f(float rotation, bool useDirection, float x, float y, float z);
// Multiplies the corner coordinates of the visible fully selected triangles (vertices keep theirs).
void qvx7_ScaleUVMapping_2f(float factorU, float factorV);
// Adds to the coordinates of the selected visible vertices and to the corners of the visible fully
// selected triangles.
void qvx7_OffsetUVMapping_2f(float offsetU, float offsetV);
