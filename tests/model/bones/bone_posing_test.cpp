// Posing: bone world matrices down the tree, owner matrices, tile following, camera facing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/animation/animation_euler.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_posing.h"
#include "model/bones/model_bones.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_dispose.h"
#include "model/model_fixture.h"
#include "runtime/app_globals.h"
#include "scene/scene_globals.h"

namespace {

// A chain of n bones below the root: bone k has its joint at (0, k - 1, 0) and a unit box there.
Model *MakeChain(uint32_t n)
{
    Model *m = NewBareModel(n);
    m->size[0] = m->size[1] = m->size[2] = 2;
    for (uint32_t k = 0; k <= n; k++) {
        Bone *b = &m->bones[k];
        b->position[1] = k ? float(k - 1) : 0;
        float lo[3] = {0, b->position[1], 0}, hi[3] = {1, b->position[1] + 1, 1};
        qvx7_BoxCorners(lo, hi, b->boxCorners);
        b->parent = k ? int32_t(k - 1) : 0;
        if (k < n) {
            b->numChildren = 1;
            b->children = (uint32_t *)malloc(sizeof(uint32_t));
            b->children[0] = k + 1;
        }
    }
    return m;
}

void Turn(Bone &bone, float x, float y, float z)
{
    const float degrees[3] = {x, y, z};
    qvx7_SetBoneRotation(&bone, degrees);
}

void Move(Bone &bone, float x, float y, float z)
{
    const float offset[3] = {x, y, z};
    qvx7_SetBoneOffset(&bone, offset);
}

struct PosingTest : ::testing::Test {
    Model *m = MakeChain(2);
    std::vector<Human> objects = std::vector<Human>(1);
    void SetUp() override
    {
        gObjects = objects.data();
        gNumObjects = 1;
        qvx7_IdentityMatrix(objects[0].worldMatrix);
        gPlayerPos[0] = {0, 0, 0};
    }
    void TearDown() override
    {
        qvx7_Dispose_Quorvex_Mdl(m);
        gObjects = nullptr;
        gNumObjects = 0;
    }
};

TEST_F(PosingTest, ChainWithoutOwner)
{
    Turn(m->bones[2], 0, 0, 0);  // a zero angle adds no rotation
    Turn(m->bones[1], 0, 0, 90);  // bone 1 turns about z at its joint (0, 0, 0)
    qvx7_PoseObjectModel(m);
    // Bone 2's joint (0, 1, 0) swings to (-1, 0, 0); bone 2 carries bone 1's matrix.
    EXPECT_NEAR(m->bones[2].worldPosition[0], -1.0f, 1e-6);
    EXPECT_NEAR(m->bones[2].worldPosition[1], 0.0f, 1e-6);
    for (int i = 0; i < 16; i++) EXPECT_FLOAT_EQ(m->bones[2].worldMatrix[i], m->bones[1].worldMatrix[i]);
    EXPECT_FLOAT_EQ(m->bones[0].worldMatrix[0], 1.0f);  // the root: identity
    // The posed box holds every bone's world corners; the old box is kept.
    EXPECT_NEAR(m->boxMin[0], -2.0f, 1e-6);
    EXPECT_NEAR(m->boxMax[1], 1.0f, 1e-6);
    EXPECT_NEAR(m->poseCorners[0][2], 1.0f, 1e-6);

    float before[3] = {m->boxMin[0], m->boxMin[1], m->boxMin[2]};
    Move(m->bones[1], 5, 0, 0);
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->prevBoxMin[0], before[0]);
    EXPECT_NEAR(m->boxMax[0], 5.0f, 1e-6);
}

TEST_F(PosingTest, OwnerMatrixAndSharedBonesOfOtherInstances)
{
    Model *shadow = MakeChain(1);
    objects[0].worldMatrix[12] = 10;
    objects[0].model = m;
    objects[0].shadowModel = shadow;
    m->ownerObject = 0;
    m->bones[2].visible = 0;
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->bones[2].worldPosition[0], 10.0f);
    EXPECT_FLOAT_EQ(shadow->bones[1].worldMatrix[12], 10.0f);  // bone 1 copied; it has no bone 2
    EXPECT_EQ(shadow->bones[1].visible, 1);

    m->ownerObject = 5;  // names no object: posed with the identity
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->bones[2].worldPosition[0], 0.0f);
    qvx7_Dispose_Quorvex_Mdl(shadow);
}

TEST_F(PosingTest, BoneWorldValuesFromTheObjectMatrix)
{
    qvx7_UpdateModelBoneWCs(nullptr);
    objects[0].model = m;
    objects[0].worldMatrix[13] = 4;
    objects[0].tiled = 1;  // no tile following here
    gPlayerPos[0] = {50, 0, 50};
    qvx7_UpdateModelBoneWCs(&objects[0]);
    EXPECT_FLOAT_EQ(m->bones[2].worldPosition[1], 5.0f);
    EXPECT_FLOAT_EQ(objects[0].worldMatrix[12], 0.0f);
}

TEST_F(PosingTest, TileFollowingSnapsOnlyPastHalfATile)
{
    m->ownerObject = 0;
    objects[0].tiled = 1;
    struct Case {
        float camera, before, after;
    } cases[] = {{0.9f, 0, 0}, {1.1f, 0, 2}, {-5.2f, 2, -6}, {3.0f, 3.5f, 3.5f}};
    for (const Case &c : cases) {
        gPlayerPos[0] = {c.camera, 100, c.camera};
        objects[0].worldMatrix[12] = objects[0].worldMatrix[14] = c.before;
        objects[0].worldMatrix[13] = 7;
        qvx7_PoseObjectModel(m);
        EXPECT_FLOAT_EQ(objects[0].worldMatrix[12], c.after) << c.camera;
        EXPECT_FLOAT_EQ(objects[0].worldMatrix[14], c.after) << c.camera;
        EXPECT_FLOAT_EQ(objects[0].worldMatrix[13], 7.0f);
    }
}

double Dot(const float *a, const float *b) { return double(a[0]) * b[0] + double(a[1]) * b[1] + double(a[2]) * b[2]; }

// Facing the camera turns the object about the kept axis until its facing axis (Z when X or Y is
// kept, X when Z is) points at the camera: the axes stay a right-handed orthonormal frame, so the
// model is turned, never mirrored (a mirror winds its faces the other way and turns its hits' normals
// inward), the kept axis stays where the object's matrix had it and the third axis lies across the
// line of sight.
TEST_F(PosingTest, CameraFacingTurnsAboutTheKeptAxis)
{
    struct Row {
        const char *name;
        uint8_t Model::*key;
        int kept, facing, across;  // column indices: 0 X, 1 Y, 2 Z
        float turnY;               // the object's own turn about y, in degrees
        float camera[3];
    } rows[] = {
        {"X kept, camera on +z", &Model::faceCameraKeepX, 0, 2, 1, 0, {5, 0, 10}},
        {"X kept, camera above and aside", &Model::faceCameraKeepX, 0, 2, 1, 0, {1, 7, -3}},
        {"Y kept, camera on +z", &Model::faceCameraKeepY, 1, 2, 0, 0, {5, 0, 10}},
        {"Y kept, camera on -x", &Model::faceCameraKeepY, 1, 2, 0, 0, {0, 0, 0}},
        {"Y kept, object turned away", &Model::faceCameraKeepY, 1, 2, 0, 180, {2, 3, 9}},
        {"Z kept, camera on +x", &Model::faceCameraKeepZ, 2, 0, 1, 0, {12, 0, 0}},
        {"Z kept, camera below and behind", &Model::faceCameraKeepZ, 2, 0, 1, 30, {1, -6, -8}},
        // A camera on the kept axis gives no direction to turn to: the object keeps its own turn.
        {"Y kept, camera straight above", &Model::faceCameraKeepY, 1, 2, 0, 0, {5, 10, 0}},
        {"Y kept, camera straight below, object turned", &Model::faceCameraKeepY, 1, 2, 0, 30, {5, -4, 0}},
        {"Y kept, camera a hair off straight above", &Model::faceCameraKeepY, 1, 2, 0, 0, {5.00001f, 10, 0}},
        {"X kept, camera on its axis", &Model::faceCameraKeepX, 0, 2, 1, 0, {12, 0, 0}},
        {"Z kept, camera on its axis, object turned", &Model::faceCameraKeepZ, 2, 0, 1, 30, {10, 0, 8.660254f}},
        {"Z kept, camera a hair off its axis, object turned", &Model::faceCameraKeepZ, 2, 0, 1, 30,
         {10, 0.00002f, 8.660254f}},
        {"Z kept, camera just far enough off its axis to turn", &Model::faceCameraKeepZ, 2, 0, 1, 30,
         {10, 0.01f, 8.660254f}},
        // Nor does a camera at the object's own place.
        {"X kept, camera at the object's place", &Model::faceCameraKeepX, 0, 2, 1, 0, {5, 0, 0}},
        {"Y kept, camera at the object's place, object turned", &Model::faceCameraKeepY, 1, 2, 0, 30, {5, 0, 0}},
        {"Z kept, camera at the object's place, object turned", &Model::faceCameraKeepZ, 2, 0, 1, 30, {5, 0, 0}},
    };
    m->ownerObject = 0;
    for (const Row &row : rows) {
        m->faceCameraKeepX = m->faceCameraKeepY = m->faceCameraKeepZ = 0;
        m->*row.key = 1;
        float *o = objects[0].worldMatrix;
        qvx7_IdentityMatrix(o);
        const double c = std::cos(row.turnY * M_PI / 180), s = std::sin(row.turnY * M_PI / 180);
        o[0] = float(c), o[2] = float(-s), o[8] = float(s), o[10] = float(c);
        o[12] = 5, o[13] = 0, o[14] = 0;
        float before[16];
        memcpy(before, o, sizeof before);
        gPlayerPos[0] = {row.camera[0], row.camera[1], row.camera[2]};
        qvx7_PoseObjectModel(m);
        const float *w = m->bones[0].worldMatrix;
        const float *axis[3] = {&w[0], &w[4], &w[8]};
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) EXPECT_NEAR(Dot(axis[i], axis[j]), i == j ? 1 : 0, 1e-5) << row.name << " axes " << i << j;
        float xy[3] = {w[1] * w[6] - w[2] * w[5], w[2] * w[4] - w[0] * w[6], w[0] * w[5] - w[1] * w[4]};
        EXPECT_NEAR(Dot(xy, axis[2]), 1.0, 1e-5) << row.name << ": a mirror, not a turn";
        for (int a = 0; a < 3; a++) EXPECT_NEAR(axis[row.kept][a], before[4 * row.kept + a], 1e-6) << row.name;
        float toCamera[3] = {row.camera[0] - w[12], row.camera[1] - w[13], row.camera[2] - w[14]};
        const double along = Dot(toCamera, axis[row.kept]) / Dot(axis[row.kept], axis[row.kept]);
        float across[3];  // the sight line's part off the kept axis
        for (int a = 0; a < 3; a++) across[a] = float(toCamera[a] - along * axis[row.kept][a]);
        EXPECT_NEAR(Dot(axis[row.facing], toCamera), std::sqrt(Dot(across, across)), 1e-4)
            << row.name << ": the facing axis points at the camera";
        EXPECT_NEAR(Dot(axis[row.across], toCamera), 0, 1e-4) << row.name;
        EXPECT_EQ(memcmp(o, before, sizeof before), 0) << row.name << ": the owner's own matrix is untouched";
    }

    m->ownerObject = -1;  // no owner matrix: never turned
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->bones[0].worldMatrix[0], 1.0f);
}

TEST_F(PosingTest, PhysicsMatricesAreKeptAndDeepOrCyclicTreesEnd)
{
    // A ragdoll's bone with a body keeps the matrix its body gave it; the bone below it, without a
    // body, hangs from it.
    m->bonesFromPhysics = 1;
    int standIn = 0;
    m->bones[1].body = reinterpret_cast<NewtonBody *>(&standIn);  // only ever compared with null here
    qvx7_IdentityMatrix(m->bones[1].worldMatrix);
    m->bones[1].worldMatrix[13] = 3;
    qvx7_PoseObjectModel(m);
    m->bones[1].body = nullptr;
    EXPECT_FLOAT_EQ(m->bones[1].worldMatrix[13], 3.0f);
    EXPECT_FLOAT_EQ(m->bones[1].worldPosition[1], 3.0f);
    EXPECT_FLOAT_EQ(m->bones[2].worldMatrix[13], 3.0f);
    EXPECT_FLOAT_EQ(m->bones[2].worldPosition[1], 4.0f);

    Model *deep = MakeChain(200);  // deeper than any GL matrix stack
    Turn(deep->bones[1], 90, 0, 0);
    qvx7_PoseObjectModel(deep);
    EXPECT_NEAR(deep->bones[200].worldPosition[2], 199.0f, 1e-3);
    deep->bones[200].numChildren = 1;  // a corrupt tree: the last bone names the first as child
    deep->bones[200].children = (uint32_t *)malloc(sizeof(uint32_t));
    deep->bones[200].children[0] = 1;
    qvx7_PoseObjectModel(deep);
    qvx7_CalculateBoneDepthsRecursively(deep, 0, 0);
    EXPECT_EQ(deep->bones[200].depth, 200);
    qvx7_Dispose_Quorvex_Mdl(deep);
}

// Every posed value of the two models is the same, bit for bit (the previous box aside, which depends
// on the posing before).
void ExpectSamePose(const Model *a, const Model *b, const char *what)
{
    for (uint32_t k = 0; k <= a->numBones; k++) {
        const Bone &x = a->bones[k], &y = b->bones[k];
        EXPECT_EQ(memcmp(x.worldMatrix, y.worldMatrix, sizeof x.worldMatrix), 0) << what << ", bone " << k;
        EXPECT_EQ(memcmp(x.worldPosition, y.worldPosition, sizeof x.worldPosition), 0) << what << ", bone " << k;
        EXPECT_EQ(memcmp(x.worldBoxCorners, y.worldBoxCorners, sizeof x.worldBoxCorners), 0) << what << ", bone " << k;
    }
    EXPECT_EQ(memcmp(a->boxMin, b->boxMin, sizeof a->boxMin), 0) << what;
    EXPECT_EQ(memcmp(a->boxMax, b->boxMax, sizeof a->boxMax), 0) << what;
    EXPECT_EQ(memcmp(a->poseCorners, b->poseCorners, sizeof a->poseCorners), 0) << what;
    EXPECT_EQ(memcmp(a->poseCentre, b->poseCentre, sizeof a->poseCentre), 0) << what;
}

// A still object is posed once: posing it again finds its inputs unchanged and leaves every posed
// value as it is, with the posed box moved into the previous box as a posing does.
TEST_F(PosingTest, StillObjectKeepsItsPose)
{
    Model *reference = MakeChain(2);
    objects[0].model = m;
    objects[0].worldMatrix[12] = 2;
    for (Model *x : {m, reference}) {
        x->ownerObject = 0;
        Turn(x->bones[1], 0, 0, 20);
    }
    qvx7_PoseObjectModel(m);
    qvx7_PoseObjectModel(m);
    EXPECT_TRUE(qvx7_PoseInputsUnchanged(m, objects[0].worldMatrix));
    qvx7_PoseObjectModel(reference);
    ExpectSamePose(m, reference, "still");
    EXPECT_EQ(memcmp(m->prevBoxMin, m->boxMin, sizeof m->boxMin), 0);
    EXPECT_EQ(memcmp(m->prevBoxMax, m->boxMax, sizeof m->boxMax), 0);
    qvx7_Dispose_Quorvex_Mdl(reference);
}

// An animation instruction on bone 2 of both models: a morph to a turn of 40 degrees about x over the
// first second, or a set of that turn from the start.
void AnimateBone2(Model *m, int32_t kind)
{
    BoneTimeline *t = &m->boneTimelines[2];
    t->numInstructions = 1;
    t->instructions = (AnimationInstruction *)calloc(1, sizeof(AnimationInstruction));
    AnimationInstruction *ins = t->instructions;
    ins->kind = kind;
    ins->bone = 2;
    ins->targetRotation[0] = 40;
    const Quaternion q = qvx7_QuaternionFromEulerAngles(40, 0, 0);
    memcpy(ins->targetQuaternion, &q, sizeof ins->targetQuaternion);
    ins->targetPosition[1] = 0.25f;
    ins->endTime = 1000;
}

// Whatever changes a pose input, or writes posed values itself, brings a full posing: the instance
// posed before and after the change matches one posed only after it. The writers above this layer
// (object placement, physics) say so through qvx7_ForgetPoseInputs: their rows change the input and
// announce it; the writers here, and the bone turn and offset writers everyone uses, are called as
// they are.
TEST_F(PosingTest, ChangedPoseInputsPoseAgain)
{
    struct Case {
        const char *name;
        void (*before)(Model *m, Human *o);  // the state of both models before the first posing
        void (*change)(Model *m, Human *o);
        bool announced;  // the change is followed by qvx7_ForgetPoseInputs, as its writer does
    } cases[] = {
        {"object moved", nullptr, [](Model *, Human *o) { o->worldMatrix[12] = 3; }, true},
        {"bone turned", nullptr, [](Model *m, Human *) { Turn(m->bones[2], 15, 0, 0); }, false},
        {"bone moved", nullptr, [](Model *m, Human *) { Move(m->bones[2], 0.5f, 0, 0); }, false},
        {"joint moved (scaling)", nullptr, [](Model *m, Human *) { m->bones[1].position[1] = 0.25f; }, true},
        {"turn axis changed", nullptr,
         [](Model *m, Human *) { m->bones[1].axisZ[0] = 1, m->bones[1].axisZ[2] = 0; }, true},
        {"bone box changed", nullptr, [](Model *m, Human *) { m->bones[2].boxCorners[0][0] = -3; }, true},
        {"model centre changed", nullptr, [](Model *m, Human *) { m->centre[1] = 7; }, true},
        {"posed box shifted by physics", nullptr,
         [](Model *m, Human *) { m->boxMin[0] -= 1, m->boxMax[0] -= 1; }, true},
        {"bone morphed by an animation", [](Model *m, Human *) { AnimateBone2(m, kInstructionMorph); },
         [](Model *m, Human *) { qvx7_UpdateModelBones(m, 500); }, false},
        {"bone set by an animation", [](Model *m, Human *) { AnimateBone2(m, kInstructionSet); },
         [](Model *m, Human *) { qvx7_UpdateModelBones(m, 10); }, false},
        // The step's bones are taken by the posing after it only while nothing changed in between.
        {"animation step, then the object moved", [](Model *m, Human *) { AnimateBone2(m, kInstructionMorph); },
         [](Model *m, Human *o) {
             qvx7_UpdateModelBones(m, 500);
             o->worldMatrix[13] = 2;
         },
         true},
        {"animation step, then a bone turned", [](Model *m, Human *) { AnimateBone2(m, kInstructionMorph); },
         [](Model *m, Human *) {
             qvx7_UpdateModelBones(m, 500);
             Turn(m->bones[1], 0, 0, 35);
         },
         false},
        {"skeleton reset", nullptr, [](Model *m, Human *) { qvx7_ResetModelSceleton(m); }, false},
        {"bone turned and moved in the editor", nullptr,
         [](Model *m, Human *) {
             gSelBone = &m->bones[0];  // the root turns about the world axes, posed or not
             qvx7_HandleBoneTransforms(10, 0, 0, 0.5f, 0, 0);
             gSelBone = nullptr;
         },
         false},
        {"turns made plain Euler angles", [](Model *m, Human *) { m->bones[1].axisZ[0] = 1, m->bones[1].axisZ[2] = 0; },
         [](Model *m, Human *) { qvx7_SetModelBonesEulersOnly(m); }, false},
        {"posed from another parent", nullptr,
         [](Model *m, Human *) {
             float parent[16];
             qvx7_IdentityMatrix(parent);
             parent[13] = 9;
             qvx7_TransformBoneBordersFrom(m, 0, parent);
         },
         false},
        {"camera moved around a camera-facing model",
         [](Model *m, Human *) { m->faceCameraKeepY = 1, gPlayerPos[0] = {0, 0, 5}; },
         [](Model *, Human *) { gPlayerPos[0] = {0, 0, -5}; }, false},
        {"camera stepped past half a tile", [](Model *, Human *o) { o->tiled = 1; },
         [](Model *, Human *) { gPlayerPos[0] = {5, 0, 5}; }, false},
    };
    for (const Case &c : cases) {
        Model *posed = MakeChain(2), *reference = MakeChain(2);
        objects[0] = Human{};
        qvx7_IdentityMatrix(objects[0].worldMatrix);
        objects[0].model = posed;
        gPlayerPos[0] = {0, 0, 0};
        for (Model *x : {posed, reference}) {
            x->ownerObject = 0;
            Turn(x->bones[1], 0, 0, 20);
            if (c.before) c.before(x, &objects[0]);
        }
        qvx7_PoseObjectModel(posed);
        qvx7_PoseObjectModel(posed);  // kept as still
        c.change(posed, &objects[0]);
        if (c.announced) qvx7_ForgetPoseInputs(posed);
        qvx7_PoseObjectModel(posed);
        c.change(reference, &objects[0]);
        qvx7_PoseObjectModel(reference);
        ExpectSamePose(posed, reference, c.name);
        qvx7_Dispose_Quorvex_Mdl(posed);
        qvx7_Dispose_Quorvex_Mdl(reference);
    }
    objects[0] = Human{};
}

#ifndef NDEBUG
// A writer that changes a pose input without saying so is caught at the still instance's next posing,
// in the builds with assertions the tests run.
TEST_F(PosingTest, UnannouncedPoseInputChangeIsCaught)
{
    objects[0].model = m;
    m->ownerObject = 0;
    qvx7_PoseObjectModel(m);
    m->bones[2].position[0] = 0.5f;
    EXPECT_DEATH(qvx7_PoseObjectModel(m), "changed without qvx7_ForgetPoseInputs");
    qvx7_ForgetPoseInputs(m);
    // The same after an update of the bones alone, whose values the next posing takes.
    qvx7_UpdateModelBoneWCs(&objects[0]);
    m->bones[2].position[0] = 0.25f;
    EXPECT_DEATH(qvx7_PoseObjectModel(m), "changed without qvx7_ForgetPoseInputs");
    qvx7_ForgetPoseInputs(m);
}
#endif

// Another instance that takes the owner's bone matrices is given them at every posing, even when the
// owner's own inputs did not change: that instance may have been posed since.
TEST_F(PosingTest, SharedBonesAreGivenAgainToAStillOwnersOtherInstance)
{
    Model *shadow = MakeChain(2);
    objects[0].model = m;
    objects[0].shadowModel = shadow;
    m->ownerObject = 0;
    objects[0].worldMatrix[12] = 4;
    qvx7_PoseObjectModel(m);
    qvx7_PoseObjectModel(shadow);  // posed by itself: its bones at the identity
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(shadow->bones[2].worldMatrix[12], 4.0f);
    qvx7_Dispose_Quorvex_Mdl(shadow);
}

TEST_F(PosingTest, ResetPutsBonesAtRest)
{
    Turn(m->bones[1], 0, 10, 0);
    Move(m->bones[2], 1, 0, 0);
    m->boneTimelines[1].numInstructions = 1;
    m->boneTimelines[1].instructions = (AnimationInstruction *)calloc(1, sizeof(AnimationInstruction));
    qvx7_ResetModelSceleton(m);
    EXPECT_FLOAT_EQ(m->bones[1].rotation[1], 0.0f);
    EXPECT_FLOAT_EQ(m->bones[2].offset[0], 0.0f);
    EXPECT_EQ(m->boneTimelines[1].numInstructions, 0);
    EXPECT_EQ(m->boneTimelines[1].instructions, nullptr);
}

}  // namespace
