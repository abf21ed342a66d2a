// Benchmarks of the level's box tree and the segment queries on a terrain of about 100,000 triangles.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "mesh/mesh_fixtures.h"
#include "physics/box_tree.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_level.h"
#include "render/frustum_mesh_culling.h"
#include "render/frustum_planes.h"
#include "runtime/app_globals.h"
#include "terrain_level.h"

namespace {

const int kGridSide = 224;  // 224 x 224 quads, two triangles each: 100,352 triangles

void MakeTerrain() { MakeRollingTerrain(kGridSide); }

struct Segment {
    Vector3 start, end;
};

// Picks from above the terrain straight down through it, and short segments between random points
// (most of which miss), half each.
std::vector<Segment> MakeSegments()
{
    std::mt19937 random(1);
    std::uniform_real_distribution<float> across(0.0f, (float)kGridSide), height(-10.0f, 10.0f), step(-8.0f, 8.0f);
    std::vector<Segment> segments;
    for (int i = 0; i < 256; i++) {
        const float x = across(random), z = across(random);
        if (i % 2 == 0) {
            segments.push_back({{x, 50.0f, z}, {x + step(random), -50.0f, z + step(random)}});
        } else {
            const Vector3 a = {x, height(random), z};
            segments.push_back({a, {a.x + step(random), a.y + step(random), a.z + step(random)}});
        }
    }
    return segments;
}

void BM_BoxTreeBuild(benchmark::State &state)
{
    MakeTerrain();
    for (auto _ : state) {
        qvx7_BuildLevelBoxTree();
        benchmark::DoNotOptimize(gNumberOfBoxes);
    }
    state.counters["triangles"] = gNumTriangles;
    state.counters["nodes"] = gNumberOfBoxes;
}
BENCHMARK(BM_BoxTreeBuild)->Unit(benchmark::kMillisecond);

// The nearest hit of one segment, in the running game (through the tree) or in the editor (every triangle).
void BM_SegmentNearestHit(benchmark::State &state)
{
    MakeTerrain();
    qvx7_BuildLevelBoxTree();
    const std::vector<Segment> segments = MakeSegments();
    editMode = (int32_t)state.range(0);
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ % segments.size()];
        vecDistance = 65535.0f;
        Vector3 hit;
        hits += qvx7_CollideLineSegmentWorld(s.start, s.end, &hit);
    }
    state.counters["hit_share"] = (double)hits / (double)i;
    editMode = kEditLevel;
}
BENCHMARK(BM_SegmentNearestHit)->ArgName("editMode")->Arg(kEditGame)->Arg(kEditLevel)->Unit(benchmark::kMicrosecond);

void BM_SegmentAnyHit(benchmark::State &state)
{
    MakeTerrain();
    qvx7_BuildLevelBoxTree();
    const std::vector<Segment> segments = MakeSegments();
    editMode = (int32_t)state.range(0);
    size_t i = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ % segments.size()];
        Vector3 scratch;
        benchmark::DoNotOptimize(qvx7_LineSegmentColliding(s.start, s.end, &scratch));
    }
    editMode = kEditLevel;
}
BENCHMARK(BM_SegmentAnyHit)->ArgName("editMode")->Arg(kEditGame)->Arg(kEditLevel)->Unit(benchmark::kMicrosecond);

// The running game's nearest hit when records moved since the last query (as the transparent sort may
// move them each frame): with 1000 random exchanges the query nearly always makes the node lists again.
void BM_SegmentNearestHitAfterReorder(benchmark::State &state)
{
    MakeTerrain();
    qvx7_BuildLevelBoxTree();
    const std::vector<Segment> segments = MakeSegments();
    editMode = kEditGame;
    std::mt19937 random(2);
    std::uniform_int_distribution<uint32_t> anyTriangle(0, gNumTriangles - 1);
    size_t i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 0; k < 1000; k++) std::swap(gTriangles[anyTriangle(random)], gTriangles[anyTriangle(random)]);
        state.ResumeTiming();
        const Segment &s = segments[i++ % segments.size()];
        vecDistance = 65535.0f;
        Vector3 hit;
        benchmark::DoNotOptimize(qvx7_CollideLineSegmentWorld(s.start, s.end, &hit));
    }
    editMode = kEditLevel;
}
BENCHMARK(BM_SegmentNearestHitAfterReorder)->Unit(benchmark::kMicrosecond);

// Culling the terrain for a camera above one corner looking across it.
void BM_MeshCulling(benchmark::State &state)
{
    MakeTerrain();
    qvx7_BuildLevelBoxTree();
    // Camera at (0, 20, 0) looking down -z after a half turn about y: it looks along +z over the terrain.
    const float camera[16] = {-1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 0, -20, 0, 1};
    const float frustum[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1.002f, -1, 0, 0, -0.2002f, 0};
    qvx7_SetPlanesFromMatrices(camera, frustum);
    for (auto _ : state) {
        qvx7_HandleMeshCulling();
        benchmark::DoNotOptimize(gTriangles[0].drawn);
    }
    uint32_t drawn = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) drawn += gTriangles[t].drawn;
    state.counters["drawn"] = drawn;
}
BENCHMARK(BM_MeshCulling)->Unit(benchmark::kMicrosecond);

}  // namespace
