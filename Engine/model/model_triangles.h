// Building a model's triangle records from its material arrays.
#pragma once

#include "model/model_records.h"

// (Re)makes `triangles` from the materials, triangle k running over material 0, then 1, ...:
// corners and neighbours from the material arrays, the face normal from the positions (also
// stored in faceNormals), corner u and v from the material's texCoords, the material index and the
// centroid. A reader that has
// just made faceNormals from the same positions passes kFaceNormalsCurrent to have them copied.
enum FaceNormals { kComputeFaceNormals, kFaceNormalsCurrent };
void qvx7_RebuildModelTriangles(Model *model, FaceNormals normals);

// Makes the empty shadow volume buffers: room for 36 floats of quads and 18 of caps per triangle.
void qvx7_AllocateModelShadowArrays(Model *model);
