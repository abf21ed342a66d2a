// One 0.01 s step of a world of 500 boxes resting on a level of 3,200 triangles.
#include <benchmark/benchmark.h>

#include "platform/physics_kit.h"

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

// 40 x 40 unit cells of two triangles around the origin.
NewtonBody *makeLevel(NewtonWorld *world)
{
    NewtonCollision *tree = NewtonCreateTreeCollision(world, nullptr);
    NewtonTreeCollisionBeginBuild(tree);
    for (int i = 0; i < 40; i++) {
        for (int k = 0; k < 40; k++) {
            const float x0 = i - 20.0f, z0 = k - 20.0f, x1 = x0 + 1, z1 = z0 + 1;
            const float a[9] = {x0, 0, z0, x0, 0, z1, x1, 0, z1};
            const float b[9] = {x0, 0, z0, x1, 0, z1, x1, 0, z0};
            NewtonTreeCollisionAddFace(tree, 3, a, 12, 1);
            NewtonTreeCollisionAddFace(tree, 3, b, 12, 1);
        }
    }
    NewtonTreeCollisionEndBuild(tree, 0);
    NewtonBody *level = NewtonCreateBody(world, tree);
    NewtonReleaseCollision(world, tree);
    return level;
}

void BM_PhysicsStep500RestingBoxes(benchmark::State &state)
{
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    NewtonSetSolverModel(world, 2);
    NewtonSetFrictionModel(world, 1);
    const int meshGroup = NewtonMaterialGetDefaultGroupID(world);
    const int objectGroup = NewtonMaterialCreateGroupID(world);
    NewtonMaterialSetCollisionCallback(world, objectGroup, meshGroup, nullptr, nullptr, countContact, nullptr);
    makeLevel(world);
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
