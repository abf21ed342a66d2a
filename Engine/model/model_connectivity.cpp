// Triangle connectivity of a model through its edges grouped by vertex.
//
// The result is exactly that of the pairwise search: for every triangle t in order, for every
// other triangle u in order, each edge e of t still without a neighbour is compared with every
// edge f of u; each f joining the same two vertices (either direction) makes t's neighbour e u
// and u's neighbour f t, overwriting what u had there. While t is visited only t's own entries
// are read, so each open edge e of t simply takes the lowest u != t that shares it, and every
// write to another triangle during t's visit writes t. A chain per edge key, in ascending edge
// order, yields that u and its matching edges (adjacent in the chain). The chains are runs of one
// flat array: the edges grouped by their lower vertex, each group ordered by the higher vertex and
// then by edge index, so a chain is found by a binary search within its group.
#include "model/model_connectivity.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The records are large and the search reads each corner several times, so it works on a copy of the
// corners, edge i of triangle i / 3 running from corner i to the next one of that triangle.
struct Corners {
    std::vector<uint32_t> v;
    uint32_t From(uint32_t i) const { return v[i]; }
    uint32_t To(uint32_t i) const { return v[i - i % 3 + (i + 1) % 3]; }
    uint32_t Lower(uint32_t i) const { return std::min(From(i), To(i)); }
    // An edge's place in its group: its higher vertex, then its index.
    uint64_t GroupEntry(uint32_t i) const { return uint64_t(std::max(From(i), To(i))) << 32 | i; }
};

void qvx7_CalculateModelTriangleConnectivity(Model *model)
{
    const uint32_t n = model->numTriangles;
    MeshTriangle *tris = model->triangles;
    const uint32_t edges = 3 * n;
    Corners corners{std::vector<uint32_t>(edges)};
    uint32_t vertices = 0;
    for (uint32_t t = 0; t < n; t++)
        for (int c = 0; c < 3; c++) {
            corners.v[3 * t + c] = tris[t].vertices[c];
            vertices = std::max(vertices, tris[t].vertices[c] + 1);
        }

    // groupStart[v]: where the edges whose lower vertex is v begin in `entries`.
    std::vector<uint32_t> groupStart(size_t(vertices) + 1, 0);
    for (uint32_t i = 0; i < edges; i++) groupStart[corners.Lower(i) + 1]++;
    for (uint32_t v = 0; v < vertices; v++) groupStart[v + 1] += groupStart[v];
    std::vector<uint64_t> entries(edges);
    std::vector<uint32_t> fill(groupStart.begin(), groupStart.end() - 1);
    for (uint32_t i = 0; i < edges; i++) entries[fill[corners.Lower(i)]++] = corners.GroupEntry(i);
    for (uint32_t v = 0; v < vertices; v++)
        if (groupStart[v + 1] - groupStart[v] > 1) std::sort(&entries[groupStart[v]], &entries[groupStart[v + 1]]);

    std::vector<uint32_t> neighbours(edges, kNoIndex);
    const uint64_t *all = entries.data();
    for (uint32_t t = 0; t < n; t++) {
        for (uint32_t e = 0; e < 3; e++) {
            if (neighbours[3 * t + e] != kNoIndex) continue;
            const uint32_t lower = corners.Lower(3 * t + e);
            const uint64_t higher = corners.GroupEntry(3 * t + e) >> 32;
            const uint64_t *end = all + groupStart[lower + 1];
            const uint64_t *x = std::lower_bound(all + groupStart[lower], end, higher << 32);
            auto sameKey = [&](const uint64_t *y) { return y != end && (*y >> 32) == higher; };
            while (sameKey(x) && uint32_t(*x) / 3 == t) x++;
            if (!sameKey(x)) continue;
            const uint32_t u = uint32_t(*x) / 3;
            neighbours[3 * t + e] = u;
            for (; sameKey(x) && uint32_t(*x) / 3 == u; x++) neighbours[uint32_t(*x)] = t;
        }
    }

    // The records and the materials' lists, which hold the same triangles in the same order.
    for (uint32_t t = 0; t < n; t++)
        for (int e = 0; e < 3; e++) tris[t].neighbours[e] = neighbours[3 * t + e];
    uint32_t k = 0;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        if (mat->numTriangles) memcpy(mat->triangleNeighbours, &neighbours[3 * size_t(k)], 3 * sizeof(uint32_t) * mat->numTriangles);
        k += mat->numTriangles;
    }
}
