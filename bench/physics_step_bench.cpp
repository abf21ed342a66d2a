// One 0.01 s step of a world of 500 boxes resting on a level of 3,200 triangles.
#include <benchmark/benchmark.h>

#include "platform/physics/kit_level.h"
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

void BM_PhysicsStep500RestingBoxes(benchmark::State &state)
{
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    NewtonSetSolverModel(world, 2);
    NewtonSetFrictionModel(world, 1);
    const int meshGroup = NewtonMaterialGetDefaultGroupID(world);
    const int objectGroup = NewtonMaterialCreateGroupID(world);
    NewtonMaterialSetCollisionCallback(world, objectGroup, meshGroup, nullptr, nullptr, countContact, nullptr);
    makeGridLevel(world, 40, 1.0f);
    NewtonCollision *box = NewtonCreateBox(world, 0.5f, 0.5f, 0.5f, nullptr);
    for (int n = 0; n < 500; n++) {
        NewtonBody *b = NewtonCreateBody(world, box);
        const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, (n % 25) * 1.5f - 18.0f, 0.25f, (n / 25) * 1.5f - 15.0f, 1};
        NewtonBodySetMatrix(b, m);
        NewtonBodySetMaterialGroupID(b, objectGroup);
        NewtonBodySetMassMatrix(b, 1, 0.5f / 12, 0.5f / 12, 0.5f / 12);
        NewtonBodySetAutoFreeze(b, 0);  // resting but awake: the steady cost of resting contacts
        NewtonBodySetForceAndTorqueCallback(b, gravity);
    }
    NewtonReleaseCollision(world, box);
    for (int i = 0; i < 100; i++)
        NewtonUpdate(world, 0.01f);
    for (auto _ : state)
        NewtonUpdate(world, 0.01f);
    NewtonDestroy(world);
}
BENCHMARK(BM_PhysicsStep500RestingBoxes)->Unit(benchmark::kMillisecond);

}  // namespace
