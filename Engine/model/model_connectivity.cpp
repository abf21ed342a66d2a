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
// then by edge index, and each edge keeps where its chain begins.
#include "model/model_connectivity.h"

#include <algorithm>
#include <cstring>
#include <vector>

// The records are large and the search reads each edge several times, so it works on compact copies:
// edge i of triangle i / 3 runs from corner i % 3 to the next corner, and is filed under its lower and
// higher vertex.
void qvx7_CalculateModelTriangleConnectivity(Model *model)
{
    const uint32_t n = model->numTriangles;
    MeshTriangle *tris = model->triangles;
    const uint32_t edges = 3 * n;
    std::vector<uint32_t> lower(edges), higher(edges);
    uint32_t vertices = 0;
    for (uint32_t t = 0; t < n; t++) {
        const uint32_t *c = tris[t].vertices;
        for (uint32_t e = 0; e < 3; e++) {
            const uint32_t from = c[e], to = c[e == 2 ? 0 : e + 1];
            lower[3 * t + e] = std::min(from, to);
            higher[3 * t + e] = std::max(from, to);
            vertices = std::max(vertices, c[e] + 1);
        }
    }

    // groupStart[v]: where the edges whose lower vertex is v begin in `entries`, each group ordered by
    // (higher vertex, index): a chain of equal edges is a run in index order. Most groups are small and
    // are ordered by insertion.
    std::vector<uint32_t> groupStart(size_t(vertices) + 1, 0);
    for (uint32_t i = 0; i < edges; i++) groupStart[lower[i] + 1]++;
    for (uint32_t v = 0; v < vertices; v++) groupStart[v + 1] += groupStart[v];
    std::vector<uint64_t> entries(edges);
    std::vector<uint32_t> fill(groupStart.begin(), groupStart.end() - 1);
    for (uint32_t i = 0; i < edges; i++) entries[fill[lower[i]]++] = uint64_t(higher[i]) << 32 | i;
    for (uint32_t v = 0; v < vertices; v++) {
        uint64_t *group = &entries[groupStart[v]];
        const uint32_t size = groupStart[v + 1] - groupStart[v];
        if (size > 16) {
            std::sort(group, group + size);
            continue;
        }
        for (uint32_t j = 1; j < size; j++) {
            const uint64_t entry = group[j];
            uint32_t k = j;
            for (; k > 0 && group[k - 1] > entry; k--) group[k] = group[k - 1];
            group[k] = entry;
        }
    }
    // Where each edge's chain begins.
    std::vector<uint32_t> chainOf(edges);
    for (uint32_t v = 0; v < vertices; v++) {
        uint32_t chain = groupStart[v];
        for (uint32_t j = groupStart[v]; j < groupStart[v + 1]; j++) {
            if ((entries[j] >> 32) != (entries[chain] >> 32)) chain = j;
            chainOf[uint32_t(entries[j])] = chain;
        }
    }

    std::vector<uint32_t> neighbours(edges, kNoIndex);
    for (uint32_t t = 0; t < n; t++) {
        for (uint32_t e = 0; e < 3; e++) {
            const uint32_t i = 3 * t + e;
            if (neighbours[i] != kNoIndex) continue;
            const uint64_t *x = &entries[chainOf[i]], *end = entries.data() + groupStart[lower[i] + 1];
            auto sameKey = [&](const uint64_t *y) { return y != end && uint32_t(*y >> 32) == higher[i]; };
            while (sameKey(x) && uint32_t(*x) / 3 == t) x++;
            if (!sameKey(x)) continue;
            const uint32_t u = uint32_t(*x) / 3;
            neighbours[i] = u;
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
