// The corners a material's flat draw hands to GL: each triangle's three corners in triangle order,
// every corner with its position, its triangle's face normal and its texture coordinates, so that a
// bone's run of triangles is one array draw instead of a call per vertex.
#pragma once

#include "model/model_records.h"

enum { kFlatCornerFloats = 8 };  // x, y, z, normal x, y, z, u, v (u and v 0 without coordinates)

// (Re)makes m->flatCorners from the model's positions and the material's corners, face normals and
// coordinates as they are now. Whatever rebuilds those arrays clears m->flatDrawDone, which brings a
// new call here before the next flat draw.
void qvx7_MakeFlatCorners(const Model *model, Material *m);
