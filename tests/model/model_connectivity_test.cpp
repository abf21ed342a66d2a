// Triangle connectivity: the edge hash gives exactly the pairwise search's result.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include "model/model_connectivity.h"
#include "model/model_records.h"

namespace {

// The pairwise search kept as the reference: for t, for u != t, for each edge e of t still open,
// every edge f of u with the same two vertices (either order) links both ways.
std::vector<uint32_t> Quadratic(const std::vector<uint32_t> &v)
{
    size_t n = v.size() / 3;
    std::vector<uint32_t> nb(3 * n, kNoIndex);
    for (size_t t = 0; t < n; t++)
        for (size_t u = 0; u < n; u++) {
            if (u == t) continue;
            for (int e = 0; e < 3; e++) {
                if (nb[3 * t + e] != kNoIndex) continue;
                uint32_t a = v[3 * t + e], b = v[3 * t + (e + 1) % 3];
                for (int f = 0; f < 3; f++) {
                    uint32_t c = v[3 * u + f], d = v[3 * u + (f + 1) % 3];
                    if ((a == c && b == d) || (a == d && b == c)) {
                        nb[3 * t + e] = uint32_t(u);
                        nb[3 * u + f] = uint32_t(t);
                    }
                }
            }
        }
    return nb;
}

// A model of the given triangles split into two materials, as the readers lay them out.
struct TriangleModel {
    Model m{};
    Material mats[2]{};
    std::vector<MeshTriangle> tris;
    std::vector<uint32_t> neighbours[2];
    explicit TriangleModel(const std::vector<uint32_t> &v)
    {
        uint32_t n = uint32_t(v.size() / 3), first = n / 2;
        tris.resize(n);
        for (uint32_t t = 0; t < n; t++) memcpy(tris[t].vertices, &v[3 * t], 12);
        m.numTriangles = n;
        m.triangles = tris.data();
        m.numMaterials = 2;
        m.materials = mats;
        mats[0].numTriangles = first;
        mats[1].numTriangles = n - first;
        for (int k = 0; k < 2; k++) {
            neighbours[k].resize(3 * mats[k].numTriangles + 1);
            mats[k].triangleNeighbours = neighbours[k].data();
        }
    }
    std::vector<uint32_t> result() const
    {
        std::vector<uint32_t> out;
        for (const MeshTriangle &t : tris) out.insert(out.end(), t.neighbours, t.neighbours + 3);
        return out;
    }
};

TEST(ModelConnectivity, EqualsPairwiseSearchOnSharedFlippedAndThreeWayEdges)
{
    const std::vector<std::vector<uint32_t>> meshes = {
        {0, 1, 2},                                  // a single triangle: no neighbours
        {0, 1, 2, 2, 1, 3},                         // one shared edge, opposite winding
        {0, 1, 2, 0, 1, 3},                         // the same edge in the same direction (flipped)
        {0, 1, 2, 1, 0, 3, 0, 1, 4, 1, 0, 5},       // four triangles on one edge
        {0, 1, 2, 0, 2, 3, 0, 3, 1, 1, 3, 2},       // a closed tetrahedron
        {0, 0, 1, 0, 1, 0, 1, 0, 2},                // degenerate triangles with repeated corners
        {0, 1, 0, 0, 1, 2, 1, 0, 3},                // an edge twice in one triangle
        {4, 5, 6, 6, 5, 4, 4, 5, 6},                // duplicate and reversed copies
    };
    for (const auto &v : meshes) {
        TriangleModel tm(v);
        qvx7_CalculateModelTriangleConnectivity(&tm.m);
        EXPECT_EQ(tm.result(), Quadratic(v));
    }
}

// A later triangle with the edge twice (both directions) links both of its edges back: the first
// triangle's two edges both name it.
TEST(ModelConnectivity, EveryMatchingEdgeLinksNotOnlyTheFirst)
{
    const std::vector<uint32_t> v = {0, 1, 0, 0, 1, 2, 1, 0, 3};
    TriangleModel tm(v);
    qvx7_CalculateModelTriangleConnectivity(&tm.m);
    const std::vector<uint32_t> result = tm.result();
    EXPECT_EQ(std::vector<uint32_t>(result.begin(), result.begin() + 3), (std::vector<uint32_t>{2, 2, kNoIndex}));
}

TEST(ModelConnectivity, EqualsPairwiseSearchOnRandomMeshes)
{
    std::mt19937 rng(7);
    for (int round = 0; round < 40; round++) {
        uint32_t vertices = 3 + rng() % 12, triangles = 1 + rng() % 60;
        std::vector<uint32_t> v(3 * triangles);
        for (uint32_t &x : v) x = rng() % vertices;
        TriangleModel tm(v);
        qvx7_CalculateModelTriangleConnectivity(&tm.m);
        std::vector<uint32_t> expected = Quadratic(v);
        ASSERT_EQ(tm.result(), expected) << "round " << round;
        // The materials receive the same triples in material order.
        EXPECT_EQ(0, memcmp(tm.mats[1].triangleNeighbours, &expected[3 * tm.mats[0].numTriangles],
                            12 * tm.mats[1].numTriangles));
    }
}

}  // namespace
