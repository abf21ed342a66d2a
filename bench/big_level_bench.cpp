// The rolling terrain as the level, at 1024 x 1024 quads (2,097,152 triangles, the most one part of
// Bullet's triangle tree numbers) and at 2048 x 2048 (8,388,608 triangles, four parts): the level's
// physics body built as the game builds it, what it adds to the resident set per triangle, and the
// level answering as a small one does: crates dropped over the whole terrain, the last part's corner
// among them, rest on it, and segments and picks down at the same places meet it at its height. Run
// each size in a fresh process (--benchmark_filter=BM_BigLevel/1024, then /2048); several gigabytes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "doll_scene.h"
#include "mesh/mesh_globals.h"
#include "model/materials/material_list.h"
#include "paired_rounds.h"
#include "physics/box_tree_split.h"
#include "physics/contacts.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "physics/picking.h"
#include "physics/segment_level.h"
#include "platform/physics/physics_kit.h"
#include "platform/plat_memory.h"
#include "resident_memory.h"
#include "runtime/app_globals.h"
#include "terrain_level.h"

namespace {

void Gravity(const NewtonBody *body)
{
    const float force[3] = {0, -9.8f, 0};
    NewtonBodySetForce(body, force);
}

void BM_BigLevel(benchmark::State &state)
{
    const int side = (int)state.range(0);
    plat_KeepFreedMemoryForReuse();  // as the program does at start-up
    qvx7_InitLevelMaterialsAndBones();
    qvx7_MakeCollisionQueue();
    qvx7_InstallContactCallbacks();
    qvx7_InitNewtonWorld();
    MakeRollingTerrain(side);
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    double seconds = 0.0, bytes = 0.0;
    for (auto _ : state) {
        const double before = ResidentAnonymousBytes(), start = ThreadSeconds();
        qvx7_MeshToNewton();
        seconds = ThreadSeconds() - start;
        bytes = ResidentAnonymousBytes() - before;
    }
    // Eight by eight places over the terrain, from near its first corner to near its last (a crate at
    // its rim slides off down the slope).
    std::vector<NewtonBody *> crates;
    std::vector<Vector3> places;
    NewtonCollision *box = NewtonCreateBox(nWorld, 1, 1, 1, nullptr);
    for (int i = 0; i < 8; i++)
        for (int k = 0; k < 8; k++) {
            const float x = 8.0f + (float)(side - 16) * (float)i / 7, z = 8.0f + (float)(side - 16) * (float)k / 7;
            places.push_back({x, TerrainHeight(x, z), z});
            const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, places.back().y + 2.0f, z, 1};
            NewtonBody *b = NewtonCreateBody(nWorld, box);
            NewtonBodySetMatrix(b, m);
            NewtonBodySetMaterialGroupID(b, gNewtonObjectMaterial);
            NewtonBodySetMassMatrix(b, 1, 1 / 6.0f, 1 / 6.0f, 1 / 6.0f);
            NewtonBodySetForceAndTorqueCallback(b, Gravity);
            crates.push_back(b);
        }
    NewtonReleaseCollision(nWorld, box);
    for (int step = 0; step < 150; step++) NewtonUpdate(nWorld, 0.02f);
    int resting = 0, segments = 0, picks = 0;
    for (size_t i = 0; i < places.size(); i++) {
        const Vector3 &p = places[i];
        float m[16], v[3];
        NewtonBodyGetMatrix(crates[i], m);
        NewtonBodyGetVelocity(crates[i], v);
        // Still, on the terrain where it slid to: its centre between half its edge and half its
        // diagonal above the terrain there.
        const float above = m[13] - TerrainHeight(m[12], m[14]);
        if (above > 0.45f && above < 0.9f && std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]) < 0.1f) resting++;
        // The segments pass beside the crates.
        const float ground = TerrainHeight(p.x + 1.2f, p.z);
        const Vector3 high = {p.x + 1.2f, ground + 10.0f, p.z}, low = {high.x, ground - 10.0f, high.z};
        Vector3 hit;
        vecDistance = 65535.0f;
        if (qvx7_CollideLineSegmentWorld(high, low, &hit) && std::fabs(hit.y - ground) < 0.05f) segments++;
        if (qvx7_StandardCollision(high, low) == kPickLevel && std::fabs(s2 - ground) < 0.05f) picks++;
    }
    state.counters["triangles"] = gNumTriangles;
    state.counters["build_s"] = seconds;
    state.counters["physics_mesh_resident_per_triangle"] = bytes / gNumTriangles;
    state.counters["crates_resting"] = resting;
    state.counters["segments_hit"] = segments;
    state.counters["picks_hit"] = picks;
    if (resting != (int)places.size() || segments != (int)places.size() || picks != (int)places.size()) {
        fprintf(stderr, "of %zu places: %d crates resting, %d segments and %d picks meeting the terrain\n", places.size(), resting,
                segments, picks);
        state.SkipWithError("the level did not answer as a small one does");
    }
}
BENCHMARK(BM_BigLevel)->Arg(1024)->Arg(2048)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
