// One 0.01 s step of a world of 500 boxes resting on a level of 3,200 triangles; and what keeping
// bodies from passing through the level costs: in each round the update (whose sub-step ends with
// the guard pass) and then the guard pass alone on the same world, both in thread CPU time, the
// counter being the median over the rounds of guard / (update - guard), the share the pass adds to
// a sub-step. Its worlds have a roof over the floor, as a room has, so that the bodies lie inside
// the level's box and the guard's rays go down its tree: the resting boxes at 0.01 s, and 2,000
// crates falling onto a floor of two triangles and piling up through their first two seconds at
// the engine's longest sub-step, 0.05 s. The pass that holds bodies to the world's limits is timed
// the same way.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "platform/physics/kit_level.h"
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

int countContact(const NewtonMaterial *material, const NewtonContact *)
{
    float position[3], normal[3];
    NewtonMaterialGetContactPositionAndNormal(material, position, normal);
    return 1;
}

// A world with the level in group 0 and the bodies' group second, whose contacts with the level are
// read; the kit's own minimum frame rate unless one is given.
NewtonWorld *makeWorld(int cells, float cell, float roofHeight, float frameRate, int *objectGroup)
{
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    NewtonSetSolverModel(world, 2);
    NewtonSetFrictionModel(world, 1);
    if (frameRate > 0) NewtonSetMinimumFrameRate(world, frameRate);
    const int meshGroup = NewtonMaterialGetDefaultGroupID(world);
    *objectGroup = NewtonMaterialCreateGroupID(world);
    NewtonMaterialSetCollisionCallback(world, *objectGroup, meshGroup, nullptr, nullptr, countContact, nullptr);
    makeGridLevel(world, cells, cell, roofHeight);
    return world;
}

NewtonBody *addBox(NewtonWorld *world, int group, NewtonCollision *box, float edge, float x, float y, float z)
{
    NewtonBody *b = NewtonCreateBody(world, box);
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, y, z, 1};
    NewtonBodySetMatrix(b, m);
    NewtonBodySetMaterialGroupID(b, group);
    NewtonBodySetMassMatrix(b, 1, edge * edge / 6, edge * edge / 6, edge * edge / 6);  // a cube's inertia
    NewtonBodySetForceAndTorqueCallback(b, gravity);
    return b;
}

// 500 boxes of edge 0.5 on a level of 40 x 40 unit squares, resting but awake (the steady cost of
// resting contacts) after one second of 0.01 s steps.
NewtonWorld *restingBoxes(float roofHeight)
{
    int group;
    NewtonWorld *world = makeWorld(40, 1.0f, roofHeight, 0, &group);
    NewtonCollision *box = NewtonCreateBox(world, 0.5f, 0.5f, 0.5f, nullptr);
    for (int n = 0; n < 500; n++)
        NewtonBodySetAutoFreeze(addBox(world, group, box, 0.5f, (n % 25) * 1.5f - 18.0f, 0.25f, (n / 25) * 1.5f - 15.0f), 0);
    NewtonReleaseCollision(world, box);
    for (int i = 0; i < 100; i++)
        NewtonUpdate(world, 0.01f);
    return world;
}

void BM_PhysicsStep500RestingBoxes(benchmark::State &state)
{
    NewtonWorld *world = restingBoxes(0);
    for (auto _ : state)
        NewtonUpdate(world, 0.01f);
    NewtonDestroy(world);
}
BENCHMARK(BM_PhysicsStep500RestingBoxes)->Unit(benchmark::kMillisecond);

NewtonWorld *restingBoxesInARoom() { return restingBoxes(30); }

// Crates of unit edge in five layers of 20 x 20, 1.5 apart, over a floor of two triangles 40 wide,
// at the engine's minimum frame rate of 20.
NewtonWorld *fallingCratesInARoom()
{
    int group;
    NewtonWorld *world = makeWorld(1, 40.0f, 30, 20, &group);
    NewtonCollision *box = NewtonCreateBox(world, 1, 1, 1, nullptr);
    for (int n = 0; n < 2000; n++) {
        const int layer = n / 400, k = n % 400;
        addBox(world, group, box, 1.0f, (k % 20) * 1.5f - 15.0f, 1.5f + layer * 1.5f, (k / 20) * 1.5f - 15.0f);
    }
    NewtonReleaseCollision(world, box);
    return world;
}

double threadSeconds()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return (double)t.tv_sec + 1e-9 * (double)t.tv_nsec;
}

// Rounds of one update and one guard pass; a fresh world after `roundsPerWorld` rounds.
void measureGuardShare(benchmark::State &state, NewtonWorld *(*make)(), float seconds, int roundsPerWorld,
                       void (*guard)(NewtonWorld *) = kitcore::stopFaceCrossings)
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
        guard(world);
        const double t2 = threadSeconds();
        shares.push_back((t2 - t1) / std::max(1e-12, (t1 - t0) - (t2 - t1)));
    }
    NewtonDestroy(world);
    std::nth_element(shares.begin(), shares.begin() + shares.size() / 2, shares.end());
    state.counters["guardShare"] = shares[shares.size() / 2];
}

void BM_LevelGuard500RestingBoxes(benchmark::State &state) { measureGuardShare(state, restingBoxesInARoom, 0.01f, 200); }
BENCHMARK(BM_LevelGuard500RestingBoxes)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_LevelGuard2000FallingCrates(benchmark::State &state) { measureGuardShare(state, fallingCratesInARoom, 0.05f, 40); }
BENCHMARK(BM_LevelGuard2000FallingCrates)->Unit(benchmark::kMillisecond)->Iterations(200);

// The pass that holds bodies to the world's limits, on the same worlds.
void BM_LimitGuard500RestingBoxes(benchmark::State &state)
{
    measureGuardShare(state, restingBoxesInARoom, 0.01f, 200, kitcore::stopRunaways);
}
BENCHMARK(BM_LimitGuard500RestingBoxes)->Unit(benchmark::kMillisecond)->Iterations(400);

void BM_LimitGuard2000FallingCrates(benchmark::State &state)
{
    measureGuardShare(state, fallingCratesInARoom, 0.05f, 40, kitcore::stopRunaways);
}
BENCHMARK(BM_LimitGuard2000FallingCrates)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
