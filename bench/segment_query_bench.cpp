// The running game's segment queries against Bullet's ray test on the same triangles, in the same run:
// rolling terrains of 20,000 and about 1,000,000 triangles; short segments (2 units from near the
// ground, about half of them hitting) and long ones (from 50 above to 50 below, sideways up to 30);
// the nearest hit and any hit. Bullet's side is a btBvhTriangleMeshShape (quantized, as the physics kit
// makes the level body) and btTriangleRaycastCallback; for any hit its callback stops accepting
// farther hits after the first.
#include <benchmark/benchmark.h>

#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btTriangleIndexVertexArray.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_level.h"
#include "runtime/app_globals.h"
#include "terrain_level.h"

namespace {

struct Segment {
    Vector3 start, end;
};

// One level at a time, kept between benchmarks of the same size: the engine's mesh and tree, Bullet's
// shape over copies of the same corners, and the segments.
struct Level {
    int side = 0;
    std::vector<float> corners;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::vector<Segment> shortSegments, longSegments;
};
Level gLevel;

float Height(float x, float z) { return 4.0f * std::sin(x * 0.05f) + 3.0f * std::cos(z * 0.07f); }

void MakeSegments(int side)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0.0f, (float)side), unit(-1.0f, 1.0f), sideways(-30.0f, 30.0f);
    gLevel.shortSegments.clear();
    gLevel.longSegments.clear();
    for (int i = 0; i < 4096; i++) {
        const float x = across(random), z = across(random);
        const Vector3 a = {x, Height(x, z) + 1.0f + unit(random), z};
        Vector3 d = {unit(random), unit(random) - 0.3f, unit(random)};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) + 1e-6f;
        gLevel.shortSegments.push_back({a, {a.x + 2 * d.x / len, a.y + 2 * d.y / len, a.z + 2 * d.z / len}});
        gLevel.longSegments.push_back({{x, 50.0f, z}, {x + sideways(random), -50.0f, z + sideways(random)}});
    }
}

void UseLevel(int side)
{
    if (gLevel.side == side) return;
    gLevel = Level();
    gLevel.side = side;
    MakeRollingTerrain(side);
    qvx7_BuildLevelBoxTree();
    for (uint32_t i = 0; i < gNumVertices; i++)
        gLevel.corners.insert(gLevel.corners.end(), {gVertices[i].x, gVertices[i].y, gVertices[i].z});
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (uint32_t v : gTriangles[t].vertices) gLevel.indices.push_back((int)v);
    gLevel.arrays = std::make_unique<btTriangleIndexVertexArray>((int)gNumTriangles, gLevel.indices.data(), 3 * (int)sizeof(int),
                                                                 (int)gNumVertices, gLevel.corners.data(), 3 * (int)sizeof(float));
    gLevel.shape = std::make_unique<btBvhTriangleMeshShape>(gLevel.arrays.get(), true, true);
    MakeSegments(side);
    editMode = kEditGame;
    Vector3 warm;
    qvx7_LineSegmentColliding(Vector3{0, 0, 0}, Vector3{1, 1, 1}, &warm);  // makes the finer tree
}

struct NearestCallback : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    bool hit = false;
    btScalar reportHit(const btVector3 &, btScalar fraction, int, int) override
    {
        hit = true;
        return fraction;  // later triangles must be nearer
    }
};

struct AnyCallback : btTriangleRaycastCallback {
    using btTriangleRaycastCallback::btTriangleRaycastCallback;
    bool hit = false;
    btScalar reportHit(const btVector3 &, btScalar, int, int) override
    {
        hit = true;
        return 0;  // accept nothing more
    }
};

btVector3 Bt(Vector3 v) { return btVector3(v.x, v.y, v.z); }

enum { kQuorvex, kBullet };

// Arguments: the implementation (kQuorvex or kBullet), any hit (0 or 1), long segments (0 or 1), the
// terrain's side; the first varies fastest, so that each level is made once.
void BM_SegmentQuery(benchmark::State &state)
{
    UseLevel((int)state.range(3));
    const std::vector<Segment> &segments = state.range(2) ? gLevel.longSegments : gLevel.shortSegments;
    const bool anyHit = state.range(1) != 0, bullet = state.range(0) == kBullet;
    size_t i = 0, hits = 0;
    for (auto _ : state) {
        const Segment &s = segments[i++ % segments.size()];
        bool hit;
        if (bullet && anyHit) {
            AnyCallback cb(Bt(s.start), Bt(s.end));
            gLevel.shape->performRaycast(&cb, Bt(s.start), Bt(s.end));
            hit = cb.hit;
        } else if (bullet) {
            NearestCallback cb(Bt(s.start), Bt(s.end));
            gLevel.shape->performRaycast(&cb, Bt(s.start), Bt(s.end));
            hit = cb.hit;
        } else if (anyHit) {
            Vector3 scratch;
            hit = qvx7_LineSegmentColliding(s.start, s.end, &scratch);
        } else {
            vecDistance = 65535.0f;
            Vector3 point;
            hit = qvx7_CollideLineSegmentWorld(s.start, s.end, &point);
        }
        hits += hit;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_share"] = (double)hits / (double)i;
    state.counters["queries"] = benchmark::Counter((double)i, benchmark::Counter::kIsRate);
    state.SetLabel(std::string(bullet ? "bullet" : "quorvex") + (state.range(2) ? " long" : " short") +
                   (anyHit ? " any" : " nearest") + (state.range(3) == 100 ? " 20k" : " 1M"));
}
// 100 x 100 quads: 20,000 triangles; 707 x 707: 999,698.
BENCHMARK(BM_SegmentQuery)
    ->ArgNames({"bullet", "any", "long", "side"})
    ->ArgsProduct({{kQuorvex, kBullet}, {0, 1}, {0, 1}, {100, 707}});

}  // namespace
