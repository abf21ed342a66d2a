// drawLine on a fan of 16,000 triangles: from the hub vertex (joined to every rim vertex) beside the
// same drawLine from a rim vertex (three edges), so that the two figures can be compared in one run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "mesh/mesh_draw_line.h"
#include "mesh/mesh_fixtures.h"

namespace {

const uint32_t kRim = 16000;        // rim vertices, and fan triangles

// Vertex 0 is the hub at the origin; vertices 1 .. kRim lie on a circle, each joined to the hub and
// to the next one.
void MakeFan()
{
    ResetMesh();
    qvx7_NewVertex(0, 0, 0);
    for (uint32_t i = 0; i < kRim; i++) {
        const float angle = 6.2831853f * (float)i / (float)kRim;
        qvx7_NewVertex(100.0f * std::cos(angle), 0, 100.0f * std::sin(angle));
    }
    for (uint32_t i = 1; i <= kRim; i++) {
        const uint32_t next = i == kRim ? 1 : i + 1;
        qvx7_NewTriangle(0, i, next);
        qvx7_NewEdge(0, i);
        qvx7_NewEdge(i, next);
    }
}

// Each iteration draws a line from the vertex to a new point above it, then takes the new vertex and
// edge away again (untimed) so that every iteration starts from the same mesh.
void DrawLineFrom(benchmark::State &state, uint32_t from)
{
    MakeFan();
    const uint32_t vertices = gNumVertices, edges = gNumEdges, triangles = gNumTriangles;
    for (auto _ : state) {
        gVertices[from].selected = 1;
        qvx7_DrawLine(gVertices[from].x, 10.0f, gVertices[from].z);
        state.PauseTiming();
        gVertices[gNumVertices - 1].selected = 0;
        gNumVertices = vertices;
        gNumEdges = edges;
        gNumTriangles = triangles;
        state.ResumeTiming();
    }
    state.counters["triangles"] = gNumTriangles;
    state.counters["edges_at_start"] = from == 0 ? kRim : 3;
}

void BM_DrawLineFromHub(benchmark::State &state) { DrawLineFrom(state, 0); }
BENCHMARK(BM_DrawLineFromHub)->Unit(benchmark::kMillisecond);

void BM_DrawLineFromRimVertex(benchmark::State &state) { DrawLineFrom(state, 1); }
BENCHMARK(BM_DrawLineFromRimVertex)->Unit(benchmark::kMillisecond);

}  // namespace
