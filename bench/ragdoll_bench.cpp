// Fifty dolls dropped as ragdolls onto a rolling terrain of 7,200 triangles, time per 0.017 s step
// while they fall and settle, against the same bodies and joints made directly with Bullet in the
// same run: a box body per bone (the root's without a shape), mass 1 each with the same inertia,
// cone-twist joints at the same pivots and pins with the same limits, the same solver iterations,
// damping and sleeping thresholds. Every 240 steps (about four seconds) the dolls start again.
#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bullet_level_mesh.h"
#include "doll_scene.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/ragdoll.h"

namespace {

const int kDolls = 50, kSettleSteps = 240;
const float kStep = 0.017f;

// Where doll n starts: above the terrain, tipped over a little so that it falls.
void DollPlace(int n, float position[3], float rotation[3])
{
    const float x = 8.0f + (n % 10) * 4.0f, z = 8.0f + (n / 10) * 4.0f;
    position[0] = x, position[1] = TerrainHeight(x, z) + 1.5f, position[2] = z;
    rotation[0] = 0, rotation[1] = (float)(n * 37 % 360), rotation[2] = 25.0f;
}

// The engine's ragdolls: each doll made, placed and switched to a ragdoll as the object key does.
void MakeEngineDolls()
{
    while (gNumObjects > 0) qvx7_RemoveHuman(&gObjects[gNumObjects - 1]);
    for (int n = 0; n < kDolls; n++) {
        Human *o = qvx7_AddHuman("doll.wtf", kShapeBox);
        DollPlace(n, o->position, o->rotation);
        qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
        o->model->bonesFromPhysics = 1;
        qvx7_RedoObjectCollision(o);
        NewtonWorldFreezeBody(nWorld, o->body);
    }
}

// The same dolls made directly with Bullet, from the engine's bone bodies as they start.
struct BulletDolls {
    BulletLevelMesh terrain;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btEmptyShape empty;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    BulletDolls()
    {
        config.setConvexConvexMultipointIterations();
        world.setGravity(btVector3(0, -9.8f, 0));
        world.getSolverInfo().m_numIterations = 20;
        terrain.CopyLevel();
        bodies.push_back(std::make_unique<btRigidBody>(0, nullptr, terrain.shape.get()));
        world.addRigidBody(bodies.back().get());
        for (uint32_t i = 0; i < gNumObjects; i++) AddDoll(gObjects[i]);
    }
    ~BulletDolls()
    {
        for (auto &j : joints) world.removeConstraint(j.get());
        for (auto &b : bodies) world.removeRigidBody(b.get());
    }

    void AddDoll(const Human &o)
    {
        const Model *m = o.model;
        std::vector<btRigidBody *> of(m->numBones + 1, nullptr);
        for (uint32_t b = 0; b <= m->numBones; b++) {
            const Bone &bone = m->bones[b];
            if (!bone.body) continue;
            btCollisionShape *shape = &empty;
            if (!(bone.tightJoint && bone.flexible)) {
                shapes.push_back(std::make_unique<btBoxShape>(btVector3(bone.boxSize[0], bone.boxSize[1], bone.boxSize[2]) * 0.5f));
                shape = shapes.back().get();
            }
            float inertia[3], place[16];
            qvx7_BoxInertia(1.0f, bone.boxSize, inertia);
            NewtonBodyGetMatrix(bone.body, place);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, btVector3(inertia[0], inertia[1], inertia[2]));
            info.m_startWorldTransform.setFromOpenGLMatrix(place);
            info.m_linearDamping = info.m_angularDamping = 0.1f;
            info.m_linearSleepingThreshold = info.m_angularSleepingThreshold = 0.1f;
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
            of[b] = bodies.back().get();
        }
        for (uint32_t b = 1; b <= m->numBones; b++) {
            const Bone &bone = m->bones[b];
            if (!bone.joint) continue;
            btTransform owner;
            owner.setFromOpenGLMatrix(o.worldMatrix);
            const btVector3 pivot = owner(btVector3(bone.position[0], bone.position[1], bone.position[2]));
            const btVector3 pin = (owner.getBasis() * btVector3(0, 1, 0)).normalized();  // every doll bone is tallest in y
            btVector3 y, z;
            btPlaneSpace1(pin, y, z);
            btTransform frame(btMatrix3x3(pin.x(), y.x(), z.x(), pin.y(), y.y(), z.y(), pin.z(), y.z(), z.z()), pivot);
            btRigidBody *child = of[b], *parent = of[bone.parent >= 0 ? bone.parent : 0];
            auto *cone = new btConeTwistConstraint(*child, *parent, child->getWorldTransform().inverse() * frame,
                                                   parent->getWorldTransform().inverse() * frame);
            const float limit = bone.tightJoint ? 0.08726402f : 0.39269908f;
            cone->setLimit(limit, limit, limit, 0.9f);
            joints.emplace_back(cone);
            world.addConstraint(cone, true);
        }
    }
};

enum { kQuorvex, kBullet };

void BM_RagdollsSettling(benchmark::State &state)
{
    DollScene dolls;
    MakeRollingTerrain(60);
    qvx7_MeshToNewton();
    const bool bullet = state.range(0) == kBullet;
    MakeEngineDolls();
    std::unique_ptr<BulletDolls> reference;
    if (bullet) reference = std::make_unique<BulletDolls>();
    int step = 0;
    for (auto _ : state) {
        if (step++ == kSettleSteps) {
            state.PauseTiming();
            step = 1;
            reference.reset();
            MakeEngineDolls();
            if (bullet) reference = std::make_unique<BulletDolls>();
            state.ResumeTiming();
        }
        if (bullet) {
            reference->world.stepSimulation(kStep, 0);
        } else {
            NewtonUpdate(nWorld, kStep);
            gNumActiveCollisions = 0;  // the game loop delivers the contacts after every step
        }
    }
    if (!bullet) {
        // The settled dolls lie on the terrain: report how far the lowest root sank below it.
        float lowest = 1e9f;
        for (uint32_t i = 0; i < gNumObjects; i++) {
            float m[16];
            NewtonBodyGetMatrix(gObjects[i].model->bones[2].body, m);
            lowest = std::min(lowest, m[13] - TerrainHeight(m[12], m[14]));
        }
        state.counters["leg_above_terrain_min"] = lowest;
    }
    state.SetLabel(bullet ? "bullet" : "quorvex");
}
BENCHMARK(BM_RagdollsSettling)->Arg(kQuorvex)->Arg(kBullet)->Iterations(5 * kSettleSteps)->Unit(benchmark::kMicrosecond);

}  // namespace
