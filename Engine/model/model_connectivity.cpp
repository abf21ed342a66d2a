// Triangle connectivity of a model through its edges grouped by vertex.
//
// The result is exactly that of the pairwise search: for every triangle t in order, for every
// other triangle u in order, each edge e of t still without a neighbour is compared with every
// edge f of u; each f joining the same two vertices (either direction) makes t's neighbour e u
// and u's neighbour f t, overwriting what u had there. Only edges joining the same two vertices
// ever read or write each other's entries, so each such chain of equal edges is resolved on its
// own, in edge order: an open edge of t takes the lowest triangle u != t in the chain, and every
// edge of u in the chain takes t. The chains are runs of one flat array: the edges grouped by
// their lower vertex, each group ordered by the higher vertex and then by edge index.
#include "model/model_connectivity.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// One chain of equal edges, each entry (higher vertex << 32 | edge index) in edge order; edge i
// belongs to triangle i / 3. Almost every chain is a single edge or a pair.
void ResolveChain(const uint64_t *chain, uint32_t size, uint32_t *neighbours)
{
    auto triangle = [&](uint32_t k) { return uint32_t(chain[k]) / 3; };
    if (size == 2) {
        if (triangle(0) == triangle(1)) return;
        neighbours[uint32_t(chain[0])] = triangle(1);
        neighbours[uint32_t(chain[1])] = triangle(0);
        return;
    }
    for (uint32_t k = 0; k < size; k++) {
        const uint32_t edge = uint32_t(chain[k]), t = triangle(k);
        if (neighbours[edge] != kNoIndex) continue;
        uint32_t first = 0;
        while (first < size && triangle(first) == t) first++;
        if (first == size) continue;
        const uint32_t u = triangle(first);
        neighbours[edge] = u;
        for (uint32_t j = first; j < size && triangle(j) <= u; j++)
            if (triangle(j) == u) neighbours[uint32_t(chain[j])] = t;
    }
}

// The neighbour of each edge of the n triangles whose corners are `corners` (3 a triangle): edge i of
// triangle i / 3 runs from corner i % 3 to the next corner.
void FindNeighbours(const uint32_t *corners, uint32_t n, uint32_t *neighbours)
{
    const uint32_t edges = 3 * n;
    // Calls f(edge, lower vertex, higher vertex) for every edge in order.
    auto eachEdge = [&](auto f) {
        for (uint32_t t = 0; t < n; t++) {
            const uint32_t *c = &corners[3 * size_t(t)];
            f(3 * t, std::min(c[0], c[1]), std::max(c[0], c[1]));
            f(3 * t + 1, std::min(c[1], c[2]), std::max(c[1], c[2]));
            f(3 * t + 2, std::min(c[2], c[0]), std::max(c[2], c[0]));
        }
    };
    uint32_t vertices = 0;
    for (uint32_t i = 0; i < edges; i++) vertices = std::max(vertices, corners[i] + 1);

    // groupStart[v]: where the edges whose lower vertex is v begin in `entries`, filed in edge order.
    std::vector<uint32_t> groupStart(size_t(vertices) + 1, 0);
    eachEdge([&](uint32_t, uint32_t lower, uint32_t) { groupStart[lower + 1]++; });
    for (uint32_t v = 0; v < vertices; v++) groupStart[v + 1] += groupStart[v];
    std::unique_ptr<uint64_t[]> entries(new uint64_t[edges ? edges : 1]);
    std::vector<uint32_t> fill(groupStart.begin(), groupStart.end() - 1);
    eachEdge([&](uint32_t i, uint32_t lower, uint32_t higher) { entries[fill[lower]++] = uint64_t(higher) << 32 | i; });

    std::fill(neighbours, neighbours + edges, kNoIndex);
    for (uint32_t v = 0; v < vertices; v++) {
        uint64_t *group = &entries[groupStart[v]];
        const uint32_t size = groupStart[v + 1] - groupStart[v];
        // Ordered by (higher vertex, edge index); most groups are small and are ordered by insertion.
        if (size > 16) {
            std::sort(group, group + size);
        } else {
            for (uint32_t j = 1; j < size; j++) {
                const uint64_t entry = group[j];
                uint32_t k = j;
                for (; k > 0 && group[k - 1] > entry; k--) group[k] = group[k - 1];
                group[k] = entry;
            }
        }
        for (uint32_t j = 0; j < size;) {
            uint32_t end = j + 1;
            while (end < size && (group[end] >> 32) == (group[j] >> 32)) end++;
            if (end - j > 1) ResolveChain(group + j, end - j, neighbours);
            j = end;
        }
    }
}

// Room for n words that are all written before they are read: no zeros put there first.
std::unique_ptr<uint32_t[]> Words(size_t n) { return std::unique_ptr<uint32_t[]>(new uint32_t[n ? n : 1]); }

// The materials' lists hold the triangles in record order.
void CopyToMaterials(Model *model, const uint32_t *neighbours)
{
    uint32_t k = 0;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        if (mat->numTriangles) memcpy(mat->triangleNeighbours, &neighbours[3 * size_t(k)], 3 * sizeof(uint32_t) * mat->numTriangles);
        k += mat->numTriangles;
    }
}

}  // namespace

// The records are large and the search reads each edge several times, so it works on a compact copy
// of their corners.
void qvx7_CalculateModelTriangleConnectivity(Model *model)
{
    const uint32_t n = model->numTriangles;
    MeshTriangle *tris = model->triangles;
    const std::unique_ptr<uint32_t[]> corners = Words(3 * size_t(n)), neighbours = Words(3 * size_t(n));
    for (uint32_t t = 0; t < n; t++) memcpy(&corners[3 * size_t(t)], tris[t].vertices, sizeof tris[t].vertices);
    FindNeighbours(corners.get(), n, neighbours.get());
    for (uint32_t t = 0; t < n; t++) memcpy(tris[t].neighbours, &neighbours[3 * size_t(t)], sizeof tris[t].neighbours);
    CopyToMaterials(model, neighbours.get());
}

void qvx7_CalculateMaterialTriangleConnectivity(Model *model)
{
    const size_t words = 3 * size_t(model->numTriangles);
    const std::unique_ptr<uint32_t[]> corners = Words(words), neighbours = Words(words);
    size_t k = 0;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        const Material *mat = &model->materials[m];
        if (mat->numTriangles) memcpy(&corners[k], mat->triangleVertices, 3 * sizeof(uint32_t) * mat->numTriangles);
        k += 3 * size_t(mat->numTriangles);
    }
    FindNeighbours(corners.get(), model->numTriangles, neighbours.get());
    CopyToMaterials(model, neighbours.get());
}
