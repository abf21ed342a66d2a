// What keeping bodies from passing through the level costs: in each round the update (whose sub-step ends with
// the guard pass) and then the guard pass alone on the same world, both in thread CPU time; the
// counter is the median over the rounds of guard / (update - guard), the share the pass adds to a
// sub-step. Two worlds: 2,000 crates falling onto a floor of two triangles and piling up, stepped at
// the engine's longest sub-step (0.05 s) through their first two seconds, and 500 boxes resting
// awake on a floor of 3,200 triangles at 0.01 s.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/physics/kit_level_guard.h"
#include "platform/physics/physics_kit.h"

namespace {

void gravity(const NewtonBody *body)
{
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
    const float force[3] = {0, -9.8f * mass, 0};
    NewtonBodySetForce(body, force);
}

double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// A world as the engine makes it at start-up: minimum frame rate 20, the level in the default group.
// The level's floor has a roof high above it, as a room has, so that the bodies lie inside the
// level's box and the guard's rays go down its tree instead of missing the box.
NewtonWorld *makeWorld(int cells, float cell)
{
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    NewtonSetSolverModel(world, 2);
    NewtonSetFrictionModel(world, 1);
    NewtonSetMinimumFrameRate(world, 20);
    NewtonCollision *tree = NewtonCreateTreeCollision(world, nullptr);
    NewtonTreeCollisionBeginBuild(tree);
    const float half = cells * cell * 0.5f;
    for (int i = 0; i < cells; i++) {
        for (int k = 0; k < cells; k++) {
            const float x0 = i * cell - half, z0 = k * cell - half, x1 = x0 + cell, z1 = z0 + cell;
            const float a[9] = {x0, 0, z0, x0, 0, z1, x1, 0, z1}, b[9] = {x0, 0, z0, x1, 0, z1, x1, 0, z0};
            NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
            NewtonTreeCollisionAddFace(tree, 3, b, 12, 1);
        }
    }
    const float roof[9] = {-half, 30, -half, half, 30, -half, 0, 30, half};
    NewtonTreeCollisionAddFace(tree, 3, roof, 12, 1);
    NewtonTreeCollisionEndBuild(tree, 0);
    NewtonCreateBody(world, tree);
    NewtonReleaseCollision(world, tree);
    return world;
}

void addBox(NewtonWorld *world, int group, float edge, float x, float y, float z, bool stayAwake)
{
    NewtonCollision *box = NewtonCreateBox(world, edge, edge, edge, nullptr);
    NewtonBody *b = NewtonCreateBody(world, box);
    NewtonReleaseCollision(world, box);
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    NewtonBodySetMatrix(b, m);
    NewtonBodySetMaterialGroupID(b, group);
    NewtonBodySetMassMatrix(b, 1, edge * edge / 6, edge * edge / 6, edge * edge / 6);
    if (stayAwake) NewtonBodySetAutoFreeze(b, 0);
    NewtonBodySetForceAndTorqueCallback(b, gravity);
}

// Crates of unit edge in layers of 20 x 20, 1.5 apart, over a floor of two triangles 40 wide.
NewtonWorld *fallingCrates()
{
    NewtonWorld *world = makeWorld(1, 40.0f);
    const int group = NewtonMaterialCreateGroupID(world);
    for (int n = 0; n < 2000; n++) {
        const int layer = n / 400, k = n % 400;
        addBox(world, group, 1.0f, (k % 20) * 1.5f - 15.0f, 1.5f + layer * 1.5f, (k / 20) * 1.5f - 15.0f, false);
    }
    return world;
}

NewtonWorld *restingBoxes()
{
    NewtonWorld *world = makeWorld(40, 1.0f);
    const int group = NewtonMaterialCreateGroupID(world);
    for (int n = 0; n < 500; n++) addBox(world, group, 0.5f, (n % 25) * 1.5f - 18.0f, 0.25f, (n / 25) * 1.5f - 15.0f, true);
    for (int i = 0; i < 100; i++) NewtonUpdate(world, 0.01f);
    return world;
}

// Rounds of one update and one guard pass; a fresh world after `roundsPerWorld` rounds.
void measureGuardShare(benchmark::State &state, NewtonWorld *(*make)(), float seconds, int roundsPerWorld)
{
    std::vector<double> shares;
    NewtonWorld *world = nullptr;
    int round = 0;
    for (auto _ : state) {
        if (round++ % roundsPerWorld == 0) {
            state.PauseTiming();
            if (world) NewtonDestroy(world);
            world = make();
            state.ResumeTiming();
        }
        const double t0 = threadSeconds();
        NewtonUpdate(world, seconds);
        const double t1 = threadSeconds();
        kitcore::stopFaceCrossings(world);
        const double t2 = threadSeconds();
        shares.push_back((t2 - t1) / std::max(1e-12, (t1 - t0) - (t2 - t1)));
    }
    NewtonDestroy(world);
    std::nth_element(shares.begin(), shares.begin() + shares.size() / 2, shares.end());
    state.counters["guardShare"] = shares[shares.size() / 2];
}

void BM_LevelGuard2000FallingCrates(benchmark::State &state) { measureGuardShare(state, fallingCrates, 0.05f, 40); }
BENCHMARK(BM_LevelGuard2000FallingCrates)->Unit(benchmark::kMillisecond)->Iterations(200);

void BM_LevelGuard500RestingBoxes(benchmark::State &state) { measureGuardShare(state, restingBoxes, 0.01f, 200); }
BENCHMARK(BM_LevelGuard500RestingBoxes)->Unit(benchmark::kMillisecond)->Iterations(400);

}  // namespace
