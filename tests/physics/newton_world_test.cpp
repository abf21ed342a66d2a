// The engine's physics world: how it is made at start-up and after a scene clear, the level
// body, and how a game-loop pass steps it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/script/script_api.h"
#include "mesh/mesh_fixtures.h"
#include "physics/box_tree.h"
#include "physics/newton_world.h"
#include "physics/physics_globals.h"
#include "physics/segment_level.h"
#include "render/level_rebuild.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "support/editor_command.h"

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
    RunEditorCommand("qvx7_SetupCollisionWorldFromMesh()");
    EXPECT_NE(nMeshBody, nullptr);
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
}

// Faces the level's collision cannot hold are left out of the level body and the box tree, with one
// console line: the floor stays solid and the tree keeps its shape.
TEST_F(EngineWorld, FacesTheSolverCannotHoldAreLeftOutOfTheLevel)
{
    static std::vector<std::string> lines;
    toConsole = [](const char *text) { lines.push_back(text); };
    const float inf = INFINITY, nan = NAN;
    const struct {
        const char *name;
        float corners[9];
    } rows[] = {
        {"spans the float range", {-3e38f, 0, -3e38f, 3e38f, 0, -3e38f, 0, 0, 3e38f}},
        {"an infinite corner", {0, 0, 0, inf, 0, 1, 1, 0, 0}},
        {"a corner not a number", {0, 0, 0, 1, nan, 1, 1, 0, 0}},
        {"just beyond the limit", {0, 0, 0, 2e8f, 0, 0, 0, 0, 1}},
    };
    for (const auto &row : rows) {
        lines.clear();
        ResetMesh();
        MakeGrid(16);  // y = 0, x and z from 0 to 16
        const uint32_t first = qvx7_NewVertex(row.corners[0], row.corners[1], row.corners[2]);
        qvx7_NewVertex(row.corners[3], row.corners[4], row.corners[5]);
        qvx7_NewVertex(row.corners[6], row.corners[7], row.corners[8]);
        const uint32_t giant = qvx7_NewTriangle(first, first + 1, first + 2);
        qvx7_GenerateLevelFromMesh();
        EXPECT_EQ(gTriangles[giant].ownerNode, nullptr) << row.name;
        EXPECT_EQ(boxTree.max[0], 16.0f) << row.name;
        EXPECT_GT(gNumberOfBoxes, 16) << row.name;
        ASSERT_EQ(lines.size(), 1u) << row.name;
        EXPECT_NE(lines[0].find("1 level faces left out"), std::string::npos) << lines[0];
        NewtonBody *b = box(5, 0.6f, 5, gNewtonObjectMaterial);
        for (int i = 0; i < 50; i++)
            NewtonUpdate(nWorld, 0.01f);
        float m[16];
        NewtonBodyGetMatrix(b, m);
        EXPECT_NEAR(m[13], 0.5f, 0.01f) << row.name << ": the box rests on the floor";
        NewtonDestroyBody(nWorld, b);
    }
    toConsole = nullptr;
}

// A triangle naming a vertex that does not exist is skipped by everything that reads its corners.
TEST_F(EngineWorld, TrianglesNamingMissingVerticesAreSkipped)
{
    static const uint32_t missing = 5000000;  // far past the end of the vertex array
    const struct {
        const char *name;
        std::function<void()> run;
    } rows[] = {
        {"level rebuild: boxes, tree, body", [] { qvx7_GenerateLevelFromMesh(); }},
        {"segment query in the editor", [] {
             editMode = kEditLevel;
             vecDistance = 65535;
             Vector3 hit;
             EXPECT_TRUE(qvx7_CollideLineSegmentWorld(Vector3{0.5f, 1, 0.25f}, Vector3{0.5f, -1, 0.25f}, &hit));
             EXPECT_FALSE(qvx7_LineSegmentColliding(Vector3{50, 1, 50}, Vector3{50, -1, 50}, &hit));
         }},
        {"facing", [] {
             qvx7_FixTriangleFacing(&gTriangles[2], 0, 10, 0, true);
             EXPECT_EQ(gTriangles[2].vertices[1], missing);
         }},
        {"fully selected", [] {
             for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = 1;
             EXPECT_TRUE(qvx7_TriangleFullySelected(gTriangles[0]));
             EXPECT_FALSE(qvx7_TriangleFullySelected(gTriangles[2]));
         }},
        {"group visibility", [] {
             gTriangles[2].visible = 1;
             qvx7_SetMesh_tagVisibility_ib(1, false);
             EXPECT_EQ(gTriangles[0].visible, 0);
             EXPECT_EQ(gTriangles[2].visible, 1);
             EXPECT_EQ(gEdges[0].visible, 0);
             EXPECT_EQ(gEdges[1].visible, 1);
         }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        makeFloor(10);
        qvx7_CreateMG("floor");
        for (int32_t v = 0; v < 4; v++) qvx7_AddVertexToMG(0, v);
        qvx7_NewTriangle(0, missing, 2);
        qvx7_NewEdge(0, 1);
        qvx7_NewEdge(0, missing);
        row.run();
    }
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
                         // a clock that went back (a negative speed) steps the world by nothing
                         ::testing::Values(PassCase{0, 0}, PassCase{16, 1}, PassCase{17, 2}, PassCase{20, 2},
                                           PassCase{0u - 1, 0}, PassCase{0u - 50, 0}, PassCase{0u - 2000000, 0}),
                         [](const ::testing::TestParamInfo<PassCase> &i) {
                             const int32_t ms = (int32_t)i.param.ms;
                             return ms < 0 ? "back" + std::to_string(-ms) + "ms" : std::to_string(ms) + "ms";
                         });

// The script's newtonPass: slices of 0.017 s while more than 0.017 s remain, then the rest (one
// update each; a rest below the kit's shortest step makes none); at most 600 slices a call.
TEST_F(EngineWorld, NewtonPassStepsInSlicesOfAtMost17Milliseconds)
{
    const struct {
        const char *call;
        int updates;
    } rows[] = {
        {"newtonPass(0.05)", 3},  // 0.017, 0.017 and about 0.016
        {"newtonPass(0.017)", 1},  // the float above 0.017 leaves about 1e-9 s
        {"newtonPass(0.5)", 30},
        {"newtonPass(0)", 0},
        {"newtonPass(-1)", 0},
        {"newtonPass(0/0)", 0},
        {"newtonPass(1/0)", 0},
        {"newtonPass(10.21)", 601},     // the most slices, and the rest
        {"newtonPass(10.3)", 600},      // the most slices; the rest is dropped
        {"newtonPass(524288)", 600},    // a time the slices could not count down as a float
        {"newtonPass(1e18)", 600},
    };
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    for (const auto &row : rows) {
        NewtonBody *b = box(0, 100, 0, gNewtonObjectMaterial);
        EXPECT_EQ(lua.run(row.call), "");
        EXPECT_EQ(gLog.transforms[b], row.updates) << row.call;
        NewtonDestroyBody(nWorld, b);
    }
}

// From 2^19 s on, t - 0.017 rounds back to t as a float: the call must still end. Only the
// slicing is timed here, so the world is left out (the kit ignores updates of no world).
TEST_F(EngineWorld, NewtonPassOfTheLongestTimesEnds)
{
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    NewtonWorld *world = nWorld;
    nWorld = nullptr;
    for (const char *call : {"newtonPass(524287.9)", "newtonPass(524288)", "newtonPass(1e30)", "newtonPass(3.4e38)"})
        EXPECT_EQ(lua.run(call), "") << call;
    nWorld = world;
}

}  // namespace
