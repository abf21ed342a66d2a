// Editing a posed model's bones: turning the selected bone about the world axes, plain Euler rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_posing.h"
#include "model/bones/model_bones.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"

// The root and one bone below it with its joint at (0, 1, 0).
struct PosedPair : ::testing::Test {
    Model *m = nullptr;
    float identity[16];
    void SetUp() override
    {
        m = static_cast<Model *>(calloc(1, sizeof(Model)));
        m->numBones = 1;
        m->bones = static_cast<Bone *>(calloc(2, sizeof(Bone)));
        qvx7_InitBone(&m->bones[0], m, "None");
        qvx7_InitBone(&m->bones[1], m, "Arm");
        m->bones[1].position[1] = 1;
        m->bones[0].numChildren = 1;
        m->bones[0].children = static_cast<uint32_t *>(malloc(sizeof(uint32_t)));
        m->bones[0].children[0] = 1;
        m->ownerObject = -1;
        qvx7_IdentityMatrix(identity);
    }
    void TearDown() override
    {
        gSelBone = nullptr;
        qvx7_Dispose_Quorvex_Mdl(m);
    }
    void Pose() { qvx7_TransformBoneBordersFrom(m, 0, identity); }
    Bone &Root() { return m->bones[0]; }
    Bone &Child() { return m->bones[1]; }
};

// The rotation part of a . b, column order.
static void Rotate(const float a[16], const float b[16], float out[9])
{
    for (int c = 0; c < 3; c++)
        for (int r = 0; r < 3; r++) out[3 * c + r] = a[r] * b[4 * c] + a[4 + r] * b[4 * c + 1] + a[8 + r] * b[4 * c + 2];
}

TEST_F(PosedPair, TheSelectedBoneTurnsAboutTheWorldAxesAndMovesAlongThem)
{
    qvx7_HandleBoneTransforms(10, 20, 30, 1, 1, 1);  // nothing selected: nothing happens
    EXPECT_EQ(Child().rotation[0], 0.0f);

    gSelBone = &Root();
    qvx7_HandleBoneTransforms(0, 0, 90, 1, 2, 3);
    EXPECT_NEAR(Root().rotation[2], 90.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Root().offset[1], 2.0f);

    const float turn[3] = {10, 20, 30};
    qvx7_SetBoneRotation(&Child(), turn);
    Pose();
    float before[16], worldTurn[16];
    memcpy(before, Child().worldMatrix, sizeof before);
    gSelBone = &Child();
    qvx7_HandleBoneTransforms(0, 90, 0, 1, 0, 0);
    Pose();
    // The world turn is Ry(90); the parent's frame sees the world x axis as its -y axis.
    qvx7_IdentityMatrix(worldTurn);
    worldTurn[0] = worldTurn[10] = 0;
    worldTurn[8] = 1;
    worldTurn[2] = -1;
    float expected[9], got[9], unit[16];
    qvx7_IdentityMatrix(unit);
    Rotate(worldTurn, before, expected);
    Rotate(unit, Child().worldMatrix, got);
    for (int k = 0; k < 9; k++) EXPECT_NEAR(got[k], expected[k], 1e-4f) << k;
    EXPECT_NEAR(Child().offset[0], 0.0f, 1e-6f);
    EXPECT_NEAR(Child().offset[1], -1.0f, 1e-6f);
    EXPECT_EQ(Child().axisX[0], 1.0f);
}

TEST_F(PosedPair, EulersOnlyKeepsThePoseWithUnitAxes)
{
    const float axes[3][3] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}};
    memcpy(Child().axisX, axes[0], sizeof axes[0]);
    memcpy(Child().axisY, axes[1], sizeof axes[1]);
    memcpy(Child().axisZ, axes[2], sizeof axes[2]);
    const float childTurn[3] = {25, -40, 70}, rootTurn[3] = {0, 15, 0};
    qvx7_SetBoneRotation(&Child(), childTurn);
    qvx7_SetBoneRotation(&Root(), rootTurn);
    Pose();
    float before[16];
    memcpy(before, Child().worldMatrix, sizeof before);
    qvx7_SetModelBonesEulersOnly(m);
    Pose();
    for (int k = 0; k < 16; k++) EXPECT_NEAR(Child().worldMatrix[k], before[k], 1e-4f) << k;
    EXPECT_EQ(Child().axisY[1], 1.0f);
    EXPECT_NEAR(Root().rotation[1], 15.0f, 1e-4f);
}

// The pair as the model of a placed object at the origin: a step that would carry a bone of the tree
// farther than the world's reach (1e6 as a distance) from the object is refused whole, turn and move
// alike, however small each offset is on its own. Rows: case, the child's offset to start from, the
// parent's, the bone dragged, the turn and the move, whether the step is taken.
TEST_F(PosedPair, ADragKeepsTheWholeTreeWithinReachOfTheObject)
{
    struct Row {
        const char *name;
        float childOffset[3], rootOffset[3];
        bool dragChild;
        float turn[3], move[3];
        bool taken;
    };
    const Row rows[] = {
        {"the child moved within reach", {0, 0, 0}, {0, 0, 0}, true, {0, 0, 0}, {5e5f, 0, 0}, true},
        {"the child moved onto its parent's far offset", {0, 0, 0}, {9e5f, 0, 0}, true, {0, 0, 0}, {2e5f, 0, 0}, false},
        {"the parent moved with its far child", {9e5f, 0, 0}, {0, 0, 0}, false, {0, 0, 0}, {2e5f, 0, 0}, false},
        {"the parent turned, swinging its child out", {0, 0, 4e5f}, {7e5f, 0, 0}, false, {0, 90, 0}, {0, 0, 0}, false},
        {"the parent turned, its child staying in", {0, 0, 4e5f}, {7e5f, 0, 0}, false, {0, -90, 0}, {0, 0, 0}, true},
        {"an offset within reach on each axis, not as a distance", {0, 0, 0}, {0, 0, 0}, true, {0, 0, 0}, {9e5f, 0, 9e5f}, false},
    };
    Human owner = {};
    owner.model = m;
    qvx7_IdentityMatrix(owner.worldMatrix);
    gObjects = &owner;
    gNumObjects = 1;
    m->ownerObject = 0;
    for (const Row &row : rows) {
        static const float kZero[3] = {0, 0, 0};
        qvx7_SetBoneRotation(&Root(), kZero);
        qvx7_SetBoneOffset(&Child(), row.childOffset);
        qvx7_SetBoneOffset(&Root(), row.rootOffset);
        qvx7_UpdateModelBoneWCs(&owner);
        float before[3];
        memcpy(before, Child().worldPosition, sizeof before);
        gSelBone = row.dragChild ? &Child() : &Root();
        qvx7_HandleBoneTransforms(row.turn[0], row.turn[1], row.turn[2], row.move[0], row.move[1], row.move[2]);
        qvx7_UpdateModelBoneWCs(&owner);
        float moved = 0;
        for (int a = 0; a < 3; a++) moved += fabsf(Child().worldPosition[a] - before[a]);
        EXPECT_EQ(moved > 1, row.taken) << row.name << ", the child moved " << moved;
        for (const Bone *b : {&Root(), &Child()}) {
            const float *p = b->worldPosition;
            EXPECT_LE(std::sqrt(double(p[0]) * p[0] + double(p[1]) * p[1] + double(p[2]) * p[2]), 1e6)
                << row.name << ", bone " << b->name;
        }
    }
    m->ownerObject = -1;
    gObjects = nullptr;
    gNumObjects = 0;
}
