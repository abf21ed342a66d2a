// The six planes of the view frustum and the tests of points and boxes against them.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"
#include "physics/box_tree.h"

// Rebuilds planeEqs from the current GL modelview and projection matrices.
void qvx7_RecalculatePlanes(void);
// The same from given matrices (column order): the rows of projection times modelview combined.
void qvx7_SetPlanesFromMatrices(const float modelview[16], const float projection[16]);

// 1 when the point lies outside any plane, else 0.
int32_t qvx7_CheckVertexWithPlanes(float x, float y, float z);
// 1 when all eight corners lie outside one and the same plane, else 0; a box that straddles a corner
// of the frustum without lying wholly beyond one plane counts as inside.
int32_t qvx7_CheckBoxWithPlanes(const float corners[8][3]);
// Records in the vertex, for each of the six planes p, whether its position lies outside that plane
// (bit p of its outside-planes mask).
void qvx7_CheckMeshVertWithPlanes(MeshVertex *vertex);
// The same test on the eight corners of a node's box.
int32_t qvx7_CheckAABBWithPlanes(const AABBNode *node);
