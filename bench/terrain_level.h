// The benchmarks' rolling terrain: a grid of side x side quads, two triangles each, its heights raised
// by two waves.
#pragma once

#include <cmath>

#include "mesh/mesh_fixtures.h"

inline void MakeRollingTerrain(int side)
{
    ResetMesh();
    MakeGrid(side);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        v.y = 4.0f * std::sin(v.x * 0.05f) + 3.0f * std::cos(v.z * 0.07f);
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) qvx7_RecomputeFaceNormal(&gTriangles[t]);
}
