// Ragdolls: which bones get tight joints, which bones get bodies and joints, rebuilding without
// leftovers, and writing a ragdoll lying on its side back into the object and its root bone.
#include <cmath>
#include <cstring>
#include <functional>

#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/ragdoll.h"
#include "scene/scene_fixture.h"
#include "script_models.h"

namespace {

// The doll: root "None" without vertices, "torso" under it, "rleg" and "lleg" under the torso.
enum { kRoot, kTorso, kRightLeg, kLeftLeg };

class Ragdolls : public SceneTest {
public:  // the table rows' changes reach the bones
    Human *doll = nullptr;
    Bone *bones = nullptr;

    // Moves a bone's rest box by dx along x.
    void ShiftBox(int b, float dx)
    {
        for (auto &corner : bones[b].boxCorners) corner[0] += dx;
    }

protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        ASSERT_TRUE(CopyScriptModel(app, "doll.wtf"));
        doll = qvx7_AddHuman("doll.wtf", kShapeBox);
        ASSERT_NE(doll, nullptr);
        ASSERT_EQ(doll->model->numBones, 3u);
        bones = doll->model->bones;
    }

    void MakeRagdoll()
    {
        doll->model->bonesFromPhysics = 1;
        qvx7_RedoObjectCollision(doll);
    }
};

TEST_F(Ragdolls, TightJointsGoToBonesWithoutVerticesAndTheShallowerOfTwoOverlappingStrangers)
{
    struct Row {
        const char *name;
        std::function<void(Ragdolls *)> change;
        uint8_t tight[4];
    };
    const Row rows[] = {
        {"the doll as it is: only the root, which has no vertices", [](Ragdolls *) {}, {1, 0, 0, 0}},
        {"a right and a left leg overlapping make neither tight",
         [](Ragdolls *t) { t->ShiftBox(kLeftLeg, 0.2f); }, {1, 0, 0, 0}},
        {"an 'r' bone touching a bone that is not its parent: the shallower, with children, is tight",
         [](Ragdolls *t) { t->bones[kRightLeg].parent = kRoot; }, {1, 1, 0, 0}},
        {"the shallower bone without children stays loose",
         [](Ragdolls *t) {
             t->bones[kRightLeg].parent = kRoot;
             t->bones[kTorso].numChildren = 0;
         },
         {1, 0, 0, 0}},
        {"a bone of one vertex is tight", [](Ragdolls *t) { t->bones[kLeftLeg].numVertices = 1; }, {1, 0, 0, 1}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Bone saved[4];
        memcpy(saved, bones, sizeof saved);
        row.change(this);
        qvx7_PrintBoneIntersections(doll->model);
        for (int b = 0; b < 4; b++) EXPECT_EQ(bones[b].tightJoint, row.tight[b]) << "bone " << b;
        memcpy(bones, saved, sizeof saved);
    }
}

TEST_F(Ragdolls, BodiesAndJointsFollowTheBoneFlagsAndARebuildLeavesNoOldBody)
{
    const int before = NewtonWorldGetBodyCount(nWorld);
    MakeRagdoll();
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), before + 4);
    for (int b = 0; b < 4; b++) EXPECT_NE(bones[b].body, nullptr) << "bone " << b;
    EXPECT_EQ(bones[kRoot].joint, nullptr);
    for (int b = kTorso; b <= kLeftLeg; b++) EXPECT_NE(bones[b].joint, nullptr) << "bone " << b;

    // Without its own body the torso's legs hang on the root's; a stiff leg falls free.
    bones[kTorso].ragdollBody = 0;
    bones[kLeftLeg].flexible = 0;
    qvx7_RedoObjectCollision(doll);
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), before + 3);
    EXPECT_EQ(bones[kTorso].body, nullptr);
    EXPECT_NE(bones[kRightLeg].joint, nullptr);
    EXPECT_NE(bones[kLeftLeg].body, nullptr);
    EXPECT_EQ(bones[kLeftLeg].joint, nullptr);

    // The root's body follows the pose it was built from; the object reads its place from it.
    for (int i = 0; i < 30; i++) NewtonUpdate(nWorld, 0.02f);
    float m[16];
    NewtonBodyGetMatrix(bones[kRoot].body, m);
    qvx7_GetEntityPosAndAnglesFromMatrix(doll->entity);
    EXPECT_FLOAT_EQ(doll->position[1], m[13]);

    qvx7_DestroyRagdoll(doll->model);
    EXPECT_EQ(NewtonWorldGetBodyCount(nWorld), before);
}

TEST_F(Ragdolls, WritingBackARagdollOnItsSideStandsTheObjectUpAtTheRoot)
{
    MakeRagdoll();
    // The root body lies turned 90 degrees about z.
    const float angles[3] = {0, 0, 1.5707963f};
    float m[16];
    NewtonSetEulerAngle(angles, m);
    const float *c = bones[kRoot].boxCentre;
    const float at[3] = {5, 0.3f, 2};
    for (int a = 0; a < 3; a++) m[12 + a] = at[a] + m[a] * c[0] + m[4 + a] * c[1] + m[8 + a] * c[2];
    NewtonBodySetMatrix(bones[kRoot].body, m);
    qvx7_ApplyRagdollToSceleton(doll->model);
    EXPECT_EQ(doll->rotation[0], 0.0f);
    EXPECT_EQ(doll->rotation[1], 0.0f);
    EXPECT_EQ(doll->rotation[2], 0.0f);
    EXPECT_NEAR(doll->position[0], 5, 1e-4);
    EXPECT_NEAR(doll->position[1], 0.3f + 0.5f * doll->model->size[1], 1e-4);
    EXPECT_NEAR(doll->position[2], 2, 1e-4);
    EXPECT_NEAR(bones[kRoot].rotation[2], 90, 1e-3);
    EXPECT_NEAR(bones[kRoot].offset[1], -0.5f * doll->model->size[1], 1e-6);
}

}  // namespace
