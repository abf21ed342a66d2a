// The engine's physics world: how it is made at start-up and after a scene clear, the level
// body, and how a game-loop pass steps it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "mesh/mesh_fixtures.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "render/level_rebuild.h"
#include "runtime/loop/game_clock.h"

namespace {

struct Log {
    std::vector<std::pair<int, int>> begins;  // groups of body0, body1
    std::map<int, int> processByKind;
    std::map<const NewtonBody *, int> forces, transforms;
};
Log gLog;

int logBegin(const NewtonMaterial *, const NewtonBody *a, const NewtonBody *b)
{
    gLog.begins.push_back({NewtonBodyGetMaterialGroupID(a), NewtonBodyGetMaterialGroupID(b)});
    return 1;
}
template <int kind>
int logProcess(const NewtonMaterial *, const NewtonContact *)
{
    gLog.processByKind[kind]++;
    return 1;
}
void logEnd(const NewtonMaterial *) {}

void gravity(const NewtonBody *b)
{
    float m, i0, i1, i2;
    NewtonBodyGetMassMatrix(b, &m, &i0, &i1, &i2);
    const float f[3] = {0, -9.8f * m, 0};
    NewtonBodySetForce(b, f);
    gLog.forces[b]++;
}
void countTransform(const NewtonBody *b) { gLog.transforms[b]++; }

// The level mesh: a square of two triangles facing up, 2 * half wide, centred on the origin and
// tilted about x by `slope` (rising towards +z).
void makeFloor(float half, float slope = 0)
{
    ResetMesh();
    const float corners[4][2] = {{-half, -half}, {-half, half}, {half, half}, {half, -half}};
    for (const auto &c : corners)
        qvx7_NewVertex(c[0], c[1] * std::sin(slope), c[1] * std::cos(slope));
    qvx7_NewTriangle(0, 1, 2);
    qvx7_NewTriangle(0, 2, 3);
}

class EngineWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        gLog = Log();
        gContactCallbacks.begin = logBegin;
        gContactCallbacks.end = logEnd;
        gContactCallbacks.process[1] = logProcess<1>;
        gContactCallbacks.process[2] = logProcess<2>;
        gContactCallbacks.process[7] = logProcess<7>;
        qvx7_InitNewtonWorld();
    }

    void TearDown() override
    {
        ResetMesh();
        qvx7_ResetPhysicsGlobals();
    }

    NewtonBody *box(float x, float y, float z, int group, float slope = 0)
    {
        NewtonCollision *c = NewtonCreateBox(nWorld, 1, 1, 1, nullptr);
        NewtonBody *b = NewtonCreateBody(nWorld, c);
        NewtonReleaseCollision(nWorld, c);
        float m[16] = {1, 0, 0, 0, 0, std::cos(slope), std::sin(slope), 0, 0, -std::sin(slope), std::cos(slope), 0, x, y, z, 1};
        NewtonBodySetMatrix(b, m);
        NewtonBodySetMaterialGroupID(b, group);
        NewtonBodySetMassMatrix(b, 1, 1.0f / 6, 1.0f / 6, 1.0f / 6);
        NewtonBodySetForceAndTorqueCallback(b, gravity);
        NewtonBodySetTransformCallback(b, countTransform);
        return b;
    }
};

TEST_F(EngineWorld, StartUpWorldHasItsGroupsRateAndContactPairs)
{
    EXPECT_EQ(gNewtonMeshMaterial, 0);
    EXPECT_EQ(gNewtonObjectMaterial, 1);
    EXPECT_EQ(gNewtonParticleMaterial, 2);
    EXPECT_EQ(gNewtonRagdollMaterial, 3);

    makeFloor(10);
    qvx7_MeshToNewton();
    NewtonBody *object = box(0, 0.6f, 0, gNewtonObjectMaterial);
    box(3, 0.6f, 0, gNewtonRagdollMaterial);
    box(3, 1.7f, 0, gNewtonObjectMaterial);  // lands on the ragdoll bone: filtered, never queued
    NewtonUpdate(nWorld, 0.05f);
    EXPECT_EQ(gLog.forces[object], 1) << "minimum frame rate 20: 0.05 s is one step";
    for (int i = 0; i < 100; i++)
        NewtonUpdate(nWorld, 0.01f);

    EXPECT_GT(gLog.processByKind[2], 0) << "object - mesh";
    EXPECT_GT(gLog.processByKind[7], 0) << "ragdoll - mesh";
    bool objectOnRagdoll = false;
    for (const auto &b : gLog.begins) {
        EXPECT_NE(b.first, gNewtonMeshMaterial) << "the mesh is always the second body of its pairs";
        objectOnRagdoll |= b.first == gNewtonObjectMaterial && b.second == gNewtonRagdollMaterial;
    }
    EXPECT_TRUE(objectOnRagdoll) << "object - ragdoll passes through the begin filter";
}

TEST_F(EngineWorld, SceneClearMakesAFreshWorldWithTheKitRate)
{
    makeFloor(10);
    qvx7_MeshToNewton();
    NewtonBody *old = box(0, 5, 0, gNewtonObjectMaterial);
    qvx7_RecreateNewtonWorld();
    EXPECT_EQ(nMeshBody, nullptr);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(old), -1);
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 0);
    EXPECT_EQ(gNewtonRagdollMaterial, 3);

    NewtonBody *fresh = box(0, 5, 0, gNewtonObjectMaterial);
    NewtonUpdate(nWorld, 0.05f);
    EXPECT_EQ(gLog.forces[fresh], 3) << "the kit's own minimum frame rate: 0.05 s is three steps";
}

// A box at rest on a slope of tan 0.95: the start-up world's static friction (0.9) lets it slip,
// the re-created world's mesh-object friction (1.0) holds it.
TEST_F(EngineWorld, SceneClearSetsMeshObjectFriction)
{
    const float slope = std::atan(0.95f);
    auto slide = [&]() {
        makeFloor(10, slope);
        qvx7_MeshToNewton();
        const float start[3] = {0, 0.5f * std::cos(slope), -0.5f * std::sin(slope)};
        NewtonBody *b = box(start[0], start[1], start[2], gNewtonObjectMaterial, -slope);
        for (int i = 0; i < 100; i++)
            NewtonUpdate(nWorld, 0.01f);
        float m[16];
        NewtonBodyGetMatrix(b, m);
        const float dx = m[12] - start[0], dy = m[13] - start[1], dz = m[14] - start[2];
        return std::sqrt(dx * dx + dy * dy + dz * dz);
    };
    EXPECT_GT(slide(), 0.2f);
    qvx7_RecreateNewtonWorld();
    EXPECT_LT(slide(), 0.05f);
}

TEST_F(EngineWorld, RebuildingTheLevelKeepsOneBodyOrNone)
{
    makeFloor(10);
    qvx7_GenerateLevelFromMesh();
    qvx7_GenerateLevelFromMesh();
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 1);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(nMeshBody), gNewtonMeshMaterial);
    EXPECT_EQ(NewtonBodyGetUserData(nMeshBody), nullptr);
    NewtonBody *b = box(1, 0.6f, 1, gNewtonObjectMaterial);
    for (int i = 0; i < 50; i++)
        NewtonUpdate(nWorld, 0.01f);
    float m[16];
    NewtonBodyGetMatrix(b, m);
    EXPECT_NEAR(m[13], 0.5f, 0.01f) << "the box rests on the level body";

    ResetMesh();
    qvx7_GenerateLevelFromMesh();
    EXPECT_EQ(nMeshBody, nullptr);
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 1);  // the box alone
    qvx7_RecreateNewtonWorld();
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), 0);
}

TEST_F(EngineWorld, EditorCommandRebuildsTheLevelBodyAndRaisesTheMeshFlag)
{
    makeFloor(10);
    gSendUpdateMeshEvent = 0;
    qvx7_SetupCollisionWorldFromMesh();
    EXPECT_NE(nMeshBody, nullptr);
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
}

struct PassCase {
    uint32_t ms;
    int updates;
};

class PassStepping : public EngineWorld, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassStepping, LongPassesAreHalved)
{
    NewtonBody *b = box(0, 100, 0, gNewtonObjectMaterial);
    gOldTime = 5000;
    gCurrentTime = gOldTime + GetParam().ms;
    qvx7_Newton_idle(0);
    EXPECT_EQ(gLog.transforms[b], 0) << "no step without the flag";
    qvx7_Newton_idle(1);
    EXPECT_EQ(gLog.transforms[b], GetParam().updates);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PassStepping,
                         ::testing::Values(PassCase{0, 0}, PassCase{16, 1}, PassCase{17, 2}, PassCase{20, 2}),
                         [](const ::testing::TestParamInfo<PassCase> &i) { return std::to_string(i.param.ms) + "ms"; });

}  // namespace
