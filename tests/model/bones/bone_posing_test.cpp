// Posing: bone world matrices down the tree, owner matrices, tile following, camera facing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "model/bones/bone_posing.h"
#include "model/bones/model_bones.h"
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
    m->bones[2].rotation[2] = 0;  // a zero angle adds no rotation
    m->bones[1].rotation[2] = 90;  // bone 1 turns about z at its joint (0, 0, 0)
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
    m->bones[1].offset[0] = 5;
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

TEST_F(PosingTest, CameraFacingKeepsOneAxis)
{
    m->ownerObject = 0;
    m->faceCameraKeepY = 1;
    objects[0].worldMatrix[12] = 5;  // the camera looks along +x at the object
    qvx7_PoseObjectModel(m);
    const float *w = m->bones[0].worldMatrix;
    EXPECT_NEAR(w[5], 1.0f, 1e-6);   // Y kept
    EXPECT_NEAR(w[2], -1.0f, 1e-6);  // X = Y x d = (0,1,0) x (1,0,0) = (0,0,-1)
    EXPECT_NEAR(w[8], -1.0f, 1e-6);  // Z = Y x X = (-1,0,0)
    EXPECT_FLOAT_EQ(objects[0].worldMatrix[0], 1.0f);  // the owner's own matrix is untouched

    m->ownerObject = -1;  // no owner matrix: never turned
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->bones[0].worldMatrix[0], 1.0f);
}

TEST_F(PosingTest, PhysicsMatricesAreKeptAndDeepOrCyclicTreesEnd)
{
    m->bonesFromPhysics = 1;
    m->bones[1].worldMatrix[13] = 3;
    qvx7_PoseObjectModel(m);
    EXPECT_FLOAT_EQ(m->bones[1].worldMatrix[13], 3.0f);
    EXPECT_FLOAT_EQ(m->bones[1].worldPosition[1], 3.0f);

    Model *deep = MakeChain(200);  // deeper than any GL matrix stack
    deep->bones[1].rotation[0] = 90;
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

TEST_F(PosingTest, ResetPutsBonesAtRest)
{
    m->bones[1].rotation[1] = 10;
    m->bones[2].offset[0] = 1;
    m->boneTimelines[1].numInstructions = 1;
    m->boneTimelines[1].instructions = (AnimationInstruction *)calloc(1, sizeof(AnimationInstruction));
    qvx7_ResetModelSceleton(m);
    EXPECT_FLOAT_EQ(m->bones[1].rotation[1], 0.0f);
    EXPECT_FLOAT_EQ(m->bones[2].offset[0], 0.0f);
    EXPECT_EQ(m->boneTimelines[1].numInstructions, 0);
    EXPECT_EQ(m->boneTimelines[1].instructions, nullptr);
}

}  // namespace
