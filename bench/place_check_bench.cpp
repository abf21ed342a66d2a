// What the physics' place check of boned objects costs: 200 dolls (a torso on two legs, three bones
// below the root) falling as whole objects onto a rolling terrain of 7,200 triangles, tumbling and
// settling through four seconds of 0.017 s steps. At every sub-step the kit asks each body it moved
// whether its owner takes the new place (qvx7_PhysicsPlaceHeld), and the engine walks the object's
// bone tree to answer.
//
// Each round is one step of the world (check included) and, apart, the check alone asked once for
// every doll that is awake, as the step asks it; the two alternate which goes first, each timed in
// the thread's CPU time. The counter ratio is the median over the rounds of check / step, the
// check's share of a step. For an instruction count beside it, the fixed-length run
// BM_PlaceCheckOneFall under valgrind --tool=callgrind: the inclusive count of
// qvx7_PhysicsPlaceHeld over that of NewtonUpdate is the same share, free of the machine's load.
#include <benchmark/benchmark.h>

#include "doll_scene.h"
#include "paired_rounds.h"
#include "physics/object_body.h"
#include "platform/physics/physics_kit.h"

namespace {

const int kDolls = 200, kFallSteps = 240;
const float kStep = 0.017f;

// Doll n starts 3 to 12 above the terrain, tipped over, in rows of 20 two apart.
void PlaceDoll(int n, Human *o)
{
    const float x = 6.0f + (n % 20) * 2.0f, z = 6.0f + (n / 20) * 2.0f;
    o->position[0] = x, o->position[1] = TerrainHeight(x, z) + 3.0f + (float)(n % 7) * 1.5f, o->position[2] = z;
    o->rotation[0] = (float)(n * 53 % 90), o->rotation[1] = (float)(n * 37 % 360), o->rotation[2] = 25.0f;
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
}

void DropDolls()
{
    while (gNumObjects > 0) qvx7_RemoveHuman(&gObjects[gNumObjects - 1]);
    for (int n = 0; n < kDolls; n++) {
        Human *o = qvx7_AddHuman("doll.wtf", kShapeBox);
        o->gravityFactor = 1;
        PlaceDoll(n, o);
        NewtonWorldUnfreezeBody(nWorld, o->body);
    }
}

void StepWorld()
{
    NewtonUpdate(nWorld, kStep);
    gNumActiveCollisions = 0;  // the game loop delivers the contacts after every step
}

// The check as a step asks it: once for each body awake to be moved. How many were asked.
int CheckAwakeDolls()
{
    int asked = 0;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (NewtonBodyGetSleepingState(gObjects[i].body) == 0) {
            benchmark::DoNotOptimize(qvx7_PhysicsPlaceHeld(gObjects[i].body));
            asked++;
        }
    return asked;
}

void BM_PlaceCheckShareOfStep(benchmark::State &state)
{
    DollScene dolls;
    MakeRollingTerrain(60);
    qvx7_MeshToNewton();
    DropDolls();
    // The step is "ours" and the check alone the "reference": the ratio is check / step.
    RunPairedRounds(state, StepWorld, CheckAwakeDolls);
    state.counters["dolls"] = gNumObjects;
    state.counters["awake_at_end"] = CheckAwakeDolls();
}
// One fall: the dolls are still moving through most of it.
BENCHMARK(BM_PlaceCheckShareOfStep)->Iterations(kFallSteps)->Unit(benchmark::kMillisecond);

// The same fall with no separate check, for callgrind (--toggle-collect='*BM_PlaceCheckOneFall*').
void BM_PlaceCheckOneFall(benchmark::State &state)
{
    DollScene dolls;
    MakeRollingTerrain(60);
    qvx7_MeshToNewton();
    DropDolls();
    for (auto _ : state) StepWorld();
}
BENCHMARK(BM_PlaceCheckOneFall)->Iterations(kFallSteps)->Unit(benchmark::kMillisecond);

}  // namespace
