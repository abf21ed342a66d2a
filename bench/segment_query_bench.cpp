// The running game's segment queries against Bullet's ray test on the same triangles, in the same run:
// rolling terrains of 20,000, 100,352 and 999,698 triangles; short segments (2 units from near the
// ground, about half of them hitting), long ones straight down (from 50 above to 50 below) and long
// ones across (from 50 above to 50 below, sideways up to 30); the nearest hit and any hit. Bullet's side
// is a btBvhTriangleMeshShape (quantized, as the physics kit makes the level body) and
// btTriangleRaycastCallback; for any hit its callback stops accepting farther hits after the first.
//
// Each round asks every segment of the case once of each implementation, in turns that alternate which
// goes first (see paired_rounds.h); the figure is the median of the rounds' ratios, Bullet's time over
// the engine's. The counters also give each side's share of hits and the segments they disagree on.
#include <benchmark/benchmark.h>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bullet_level_mesh.h"
#include "paired_rounds.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_level.h"
#include "runtime/app_globals.h"
#include "terrain_level.h"

namespace {

struct Segment {
    Vector3 start, end;
};

enum SegmentKind { kShort, kLongDown, kLongAcross, kKinds };

// One level at a time, kept between benchmarks of the same size: the engine's mesh and trees, Bullet's
// shape over copies of the same corners, and the segments of each kind.
struct Level {
    int side = 0;
    BulletLevelMesh bullet;
    std::vector<Segment> segments[kKinds];
};
Level gLevel;

float Height(float x, float z) { return 4.0f * std::sin(x * 0.05f) + 3.0f * std::cos(z * 0.07f); }

void MakeSegments(int side)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> across(0.0f, (float)side), unit(-1.0f, 1.0f), sideways(-30.0f, 30.0f);
    for (int i = 0; i < 4096; i++) {
        const float x = across(random), z = across(random);
        const Vector3 a = {x, Height(x, z) + 1.0f + unit(random), z};
        Vector3 d = {unit(random), unit(random) - 0.3f, unit(random)};
        const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) + 1e-6f;
        gLevel.segments[kShort].push_back({a, {a.x + 2 * d.x / len, a.y + 2 * d.y / len, a.z + 2 * d.z / len}});
        gLevel.segments[kLongDown].push_back({{x, 50.0f, z}, {x, -50.0f, z}});
        gLevel.segments[kLongAcross].push_back({{x, 50.0f, z}, {x + sideways(random), -50.0f, z + sideways(random)}});
    }
}

void UseLevel(int side)
{
    if (gLevel.side == side) return;
    gLevel = Level();
    gLevel.side = side;
    MakeRollingTerrain(side);
    qvx7_BuildLevelBoxTree();
    gLevel.bullet.CopyLevel();
    MakeSegments(side);
    editMode = kEditGame;
    Vector3 warm;
    qvx7_LineSegmentColliding(Vector3{0, 0, 0}, Vector3{1, 1, 1}, &warm);  // makes the segment tree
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

bool EngineHits(const Segment &s, bool anyHit)
{
    if (anyHit) {
        Vector3 scratch;
        return qvx7_LineSegmentColliding(s.start, s.end, &scratch);
    }
    vecDistance = 65535.0f;
    Vector3 point;
    return qvx7_CollideLineSegmentWorld(s.start, s.end, &point);
}

template <class Callback>
bool BulletHits(const Segment &s)
{
    Callback cb(Bt(s.start), Bt(s.end));
    gLevel.bullet.shape->performRaycast(&cb, Bt(s.start), Bt(s.end));
    return cb.hit;
}

// Arguments: any hit (0 or 1), the segment kind, the terrain's side; the first varies fastest, so that
// each level is made once.
void BM_SegmentQuery(benchmark::State &state)
{
    const bool anyHit = state.range(0) != 0;
    UseLevel((int)state.range(2));
    const std::vector<Segment> &segments = gLevel.segments[state.range(1)];
    std::vector<char> engine(segments.size()), bullet(segments.size());
    RunPairedRounds(
        state,
        [&] {
            for (size_t i = 0; i < segments.size(); i++) engine[i] = EngineHits(segments[i], anyHit);
        },
        [&] {
            for (size_t i = 0; i < segments.size(); i++)
                bullet[i] = anyHit ? BulletHits<AnyCallback>(segments[i]) : BulletHits<NearestCallback>(segments[i]);
        });
    size_t engineHits = 0, bulletHits = 0, differ = 0;
    for (size_t i = 0; i < segments.size(); i++) {
        engineHits += engine[i] != 0;
        bulletHits += bullet[i] != 0;
        differ += engine[i] != bullet[i];
    }
    state.counters["hit_share"] = (double)engineHits / (double)segments.size();
    state.counters["bullet_hit_share"] = (double)bulletHits / (double)segments.size();
    state.counters["differ"] = (double)differ;
    static const char *const kKindNames[kKinds] = {"short", "long down", "long across"};
    state.SetLabel(std::string(kKindNames[state.range(1)]) + (anyHit ? " any " : " nearest ") +
                   std::to_string(gNumTriangles) + " triangles");
}
// 100 x 100 quads: 20,000 triangles; 224 x 224: 100,352; 707 x 707: 999,698. A round asks 4,096
// segments of each.
BENCHMARK(BM_SegmentQuery)
    ->ArgNames({"any", "kind", "side"})
    ->ArgsProduct({{0, 1}, {kShort, kLongDown, kLongAcross}, {100, 224, 707}})
    ->Iterations(41)
    ->Unit(benchmark::kMillisecond);

}  // namespace
