// Triangle connectivity of a model through a hash of its edges.
//
// The result is exactly that of the pairwise search: for every triangle t in order, for every
// other triangle u in order, each edge e of t still without a neighbour is compared with every
// edge f of u; each f joining the same two vertices (either direction) makes t's neighbour e u
// and u's neighbour f t, overwriting what u had there. While t is visited only t's own entries
// are read, so each open edge e of t simply takes the lowest u != t that shares it, and every
// write to another triangle during t's visit writes t. A chain per edge key, in ascending edge
// order, yields that u and its matching edges (adjacent in the chain) in constant time.
#include "model/model_connectivity.h"

#include <unordered_map>
#include <vector>

static uint64_t EdgeKey(uint32_t a, uint32_t b)
{
    return a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
}

static uint64_t CornerEdgeKey(const MeshTriangle *tri, uint32_t e)
{
    return EdgeKey(tri->vertices[e], tri->vertices[(e + 1) % 3]);
}

static void CopyToMaterials(Model *model)
{
    uint32_t k = 0;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        for (uint32_t i = 0; i < mat->numTriangles; i++, k++)
            for (int e = 0; e < 3; e++) mat->triangleNeighbours[3 * i + e] = model->triangles[k].neighbours[e];
    }
}

void qvx7_CalculateModelTriangleConnectivity(Model *model)
{
    const uint32_t n = model->numTriangles;
    MeshTriangle *tris = model->triangles;
    const uint32_t edges = 3 * n;

    // next[i]: the following edge index with the same key, ascending; heads map a key to its first.
    std::vector<uint32_t> next(edges, kNoIndex);
    std::unordered_map<uint64_t, uint32_t> head;
    head.reserve(edges);
    for (uint32_t i = edges; i-- > 0;) {
        auto slot = head.emplace(CornerEdgeKey(&tris[i / 3], i % 3), i);
        if (!slot.second) {
            next[i] = slot.first->second;
            slot.first->second = i;
        }
    }

    for (uint32_t t = 0; t < n; t++)
        for (int c = 0; c < 3; c++) tris[t].neighbours[c] = kNoIndex;
    for (uint32_t t = 0; t < n; t++) {
        for (uint32_t e = 0; e < 3; e++) {
            if (tris[t].neighbours[e] != kNoIndex) continue;
            uint32_t i = head[CornerEdgeKey(&tris[t], e)];
            while (i != kNoIndex && i / 3 == t) i = next[i];
            if (i == kNoIndex) continue;
            const uint32_t u = i / 3;
            tris[t].neighbours[e] = u;
            for (; i != kNoIndex && i / 3 == u; i = next[i]) tris[u].neighbours[i % 3] = t;
        }
    }
    CopyToMaterials(model);
}
