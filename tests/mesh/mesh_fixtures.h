// Small level meshes for the mesh tests: a cube, a grid, a T-junction, and a fresh-state reset.
#pragma once

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_pair_key.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_transforms.h"
#include "mesh/mesh_undo.h"
#include "mesh/paths.h"

// Empties the level mesh (back to the start-up arrays with room for 16), its groups, the undo slots, the
// flags and the level paths.
inline void ResetMesh()
{
    qvx7_ResetMeshGlobals();
    qvx7_MakeMeshArrays();
    qvx7_DeleteAllPaths();
}

inline void AddTriangleWithEdges(uint32_t a, uint32_t b, uint32_t c)
{
    qvx7_NewTriangle(a, b, c);
    if (!qvx7_EdgeExists(a, b)) qvx7_NewEdge(a, b);
    if (!qvx7_EdgeExists(b, c)) qvx7_NewEdge(b, c);
    if (!qvx7_EdgeExists(c, a)) qvx7_NewEdge(c, a);
}

// Appends a vertex at (x, 0, z) for each pair.
inline void AddVerticesInPlaneY0(std::initializer_list<std::pair<float, float>> points)
{
    for (const auto &p : points) qvx7_NewVertex(p.first, 0.0f, p.second);
}

// The unit cube from (0, 0, 0) to (1, 1, 1): 8 vertices, 12 outward-facing triangles, 18 edges.
inline void MakeCube()
{
    for (int i = 0; i < 8; i++) qvx7_NewVertex((float)(i & 1), (float)((i >> 1) & 1), (float)((i >> 2) & 1));
    static const uint32_t faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto &f : faces) {
        AddTriangleWithEdges(f[0], f[1], f[2]);
        AddTriangleWithEdges(f[0], f[2], f[3]);
    }
}

// An n by n grid of unit quads in the plane y = 0, two triangles each, facing +y, with every side an edge.
inline void MakeGrid(int n)
{
    std::unordered_set<uint64_t> edges;
    auto side = [&edges](uint32_t p, uint32_t q) {
        if (edges.insert(qvx7_VertexPairKey(p, q)).second) qvx7_NewEdge(p, q);
    };
    for (int z = 0; z <= n; z++)
        for (int x = 0; x <= n; x++) qvx7_NewVertex((float)x, 0.0f, (float)z);
    for (int z = 0; z < n; z++)
        for (int x = 0; x < n; x++) {
            uint32_t a = (uint32_t)(z * (n + 1) + x), b = a + 1, c = a + (uint32_t)(n + 1), d = c + 1;
            qvx7_NewTriangle(a, c, b);
            qvx7_NewTriangle(b, c, d);
            side(a, c);
            side(c, b);
            side(b, a);
            side(c, d);
            side(d, b);
        }
}

// Two triangles sharing the side 1-2: (0, 1, 2) and (1, 3, 2), with their five edges.
inline void MakeTwoTriangles()
{
    AddVerticesInPlaneY0({{0, 0}, {2, 0}, {0, 2}, {2, 2}});
    AddTriangleWithEdges(0, 2, 1);
    AddTriangleWithEdges(1, 2, 3);
}

// A T-junction: triangle (0, 1, 2) with the long side 1-2, and beyond it two triangles that meet at
// vertex 3 on the middle of that side, (1, 4, 3) and (3, 4, 2); vertex 3 is no corner of the first.
inline void MakeTJunction()
{
    AddVerticesInPlaneY0({{0, 0}, {2, 0}, {0, 2}, {1, 1}, {2, 2}});
    AddTriangleWithEdges(0, 2, 1);
    AddTriangleWithEdges(1, 3, 4);
    AddTriangleWithEdges(3, 2, 4);
}

inline void SelectVertices(std::initializer_list<uint32_t> vertices)
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 0;
    for (uint32_t v : vertices) gVertices[v].selected = 1;
}

inline void SelectAll()
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
}

inline int CountSelected()
{
    int n = 0;
    for (uint32_t i = 0; i < gNumVertices; i++) n += gVertices[i].selected;
    return n;
}

// How many triangles have both p and q among their corners.
inline int TrianglesOnSide(uint32_t p, uint32_t q)
{
    int n = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        bool hasP = c[0] == p || c[1] == p || c[2] == p, hasQ = c[0] == q || c[1] == q || c[2] == q;
        n += hasP && hasQ;
    }
    return n;
}
