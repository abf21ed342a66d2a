// Benchmarks of the level mesh's bulk edits on a grid of about 100,000 triangles.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "mesh/mesh_extrude.h"
#include "mesh/mesh_pair_key.h"
#include "mesh/mesh_rebuild.h"
#include "mesh/mesh_subdivide.h"
#include "mesh/mesh_undo.h"
#include "mesh/mesh_fixtures.h"

namespace {

const int kGridSide = 224;  // 224 x 224 quads, two triangles each: 100,352 triangles

void MakeSelectedGrid()
{
    ResetMesh();
    MakeGrid(kGridSide);
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
}

void BM_VertexNormals(benchmark::State &state)
{
    MakeSelectedGrid();
    for (auto _ : state) {
        qvx7_MakeMeshVertexNormals();
        benchmark::DoNotOptimize(gVertices[0].normal[1]);
    }
    state.counters["triangles"] = gNumTriangles;
}
BENCHMARK(BM_VertexNormals)->Unit(benchmark::kMillisecond);

void BM_Subdivision(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MakeSelectedGrid();
        state.ResumeTiming();
        qvx7_SubdividePolys();
    }
    state.counters["triangles_after"] = gNumTriangles;
}
BENCHMARK(BM_Subdivision)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference for subdivision: a plain indexed 1-to-4 split of the same records into new arrays, with
// every side's midpoint found by binary search in the sorted edge keys. It writes what subdivision writes
// (a midpoint per edge, four triangles per triangle, three inner edges and two halves per edge) without
// the selection, the T-junction repair or growing the engine's arrays one record at a time.
void BM_SubdivisionPlainSplitReference(benchmark::State &state)
{
    MakeSelectedGrid();
    for (auto _ : state) {
        std::vector<std::pair<uint64_t, uint32_t>> keys(gNumEdges);
        for (uint32_t e = 0; e < gNumEdges; e++) keys[e] = {qvx7_VertexPairKey(gEdges[e].a, gEdges[e].b), e};
        std::sort(keys.begin(), keys.end());
        std::vector<MeshVertex> vertices(gVertices, gVertices + gNumVertices);
        vertices.reserve(gNumVertices + gNumEdges);
        std::vector<MeshEdge> edges;
        edges.reserve((size_t)gNumEdges * 2 + (size_t)gNumTriangles * 3);
        for (uint32_t e = 0; e < gNumEdges; e++) {
            const MeshVertex &a = gVertices[gEdges[e].a], &b = gVertices[gEdges[e].b];
            MeshVertex m = a;
            m.x = (a.x + b.x) * 0.5f, m.y = (a.y + b.y) * 0.5f, m.z = (a.z + b.z) * 0.5f;
            m.index = (uint32_t)vertices.size();
            vertices.push_back(m);
            MeshEdge half = gEdges[e];
            half.b = m.index;
            edges.push_back(half);
            half.a = m.index, half.b = gEdges[e].b;
            edges.push_back(half);
        }
        auto midpoint = [&](uint32_t p, uint32_t q) {
            auto at = std::lower_bound(keys.begin(), keys.end(), std::make_pair(qvx7_VertexPairKey(p, q), 0u));
            return gNumVertices + at->second;
        };
        std::vector<MeshTriangle> triangles;
        triangles.reserve((size_t)gNumTriangles * 4);
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const MeshTriangle &whole = gTriangles[t];
            const uint32_t a = whole.vertices[0], b = whole.vertices[1], c = whole.vertices[2];
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            const uint32_t pieces[4][3] = {{a, ab, ca}, {ab, b, bc}, {ca, bc, c}, {ab, bc, ca}};
            for (const auto &corners : pieces) {
                MeshTriangle piece = whole;
                for (int k = 0; k < 3; k++) piece.vertices[k] = corners[k];
                triangles.push_back(piece);
            }
            MeshEdge inner = gEdges[0];
            inner.a = ab, inner.b = bc;
            edges.push_back(inner);
            inner.a = bc, inner.b = ca;
            edges.push_back(inner);
            inner.a = ca, inner.b = ab;
            edges.push_back(inner);
        }
        benchmark::DoNotOptimize(triangles.data());
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(edges.data());
    }
    state.counters["triangles"] = gNumTriangles;
}
BENCHMARK(BM_SubdivisionPlainSplitReference)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_Extrusion(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        MakeSelectedGrid();
        state.ResumeTiming();
        qvx7_ExtrudeSelection(1.0f, true);
    }
    state.counters["triangles_after"] = gNumTriangles;
}
BENCHMARK(BM_Extrusion)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
