// Grouping a model's material triangles by bone, and the vertex lists of bending triangles.
#pragma once

#include "model/model_records.h"

// For every material and bending triangle i, copies the three vertex indices of its triangle
// from triangleVertices into bendingVertices[i].
void qvx7_SetupModelBendingTriangles(Model *model);

// Groups each material's triangles by bone in increasing bone order (triangles of no single bone
// end up behind all groups) and fills boneTriangleStart and boneTriangleCount.
void qvx7_SortModelMaterialTrianglesByBoneIndex(Model *model);
