// Benchmarks of the level mesh's bulk edits on a grid of about 100,000 triangles.
#include <benchmark/benchmark.h>

#include "mesh/mesh_extrude.h"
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
