// The level bones' rest orientation (set from angles, turned about the world axes) and their boxes.
#include "bone_fixture.h"
#include "model/bones/bone_boxes.h"
#include "model/bones/bone_rest.h"

static void ExpectSameRotation(const float *a, const float *b, const char *what)
{
    for (int k : {0, 1, 2, 4, 5, 6, 8, 9, 10}) EXPECT_NEAR(a[k], b[k], 1e-5f) << what << " element " << k;
}

struct TwoBones : LevelBones {
    void SetUp() override
    {
        LevelBones::SetUp();
        qvx7_NewVertex(1, 0, 0);
        qvx7_NewVertex(3, 1, 0);
        qvx7_NewVertex(7, 7, 7);
        MakeJoint(0, "Turned", "None");
        MakeJoint(2, "Other", "None");
        SelectOnly(1);
        qvx7_AttachVertexToBone_s("Turned");
    }
    static Bone &Turned() { return gBones[1]; }
    static Bone &Other() { return gBones[2]; }
};

TEST_F(TwoBones, TurningAboutTheWorldAxesComposesLikeEulerAngles)
{
    const float triples[][3] = {{90, 0, 0}, {0, 90, 0}, {30, 45, 60}, {-20, 170, 5}};
    for (const auto &t : triples) {
        qvx7_SetMeshBoneRotationAndScale_s6f("Other", t[0], t[1], t[2], 1, 1, 1);
        qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 0, 1, 1, 1);
        qvx7_HandleBoneTransforms2(Turned().code, t[0], t[1], t[2]);
        ExpectSameRotation(Turned().restMatrix, Other().restMatrix, "rest");
        ExpectSameRotation(Turned().inverseRestMatrix, Other().inverseRestMatrix, "inverse");
    }
    qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 0, 1, 1, 1);
    qvx7_SetMeshBoneRotationAndScale_s6f("Other", 0, 0, 0, 1, 1, 1);
    qvx7_HandleBoneTransforms2(Turned().code, 90, 0, 0);
    qvx7_HandleBoneTransforms2(Turned().code, 90, 0, 0);
    qvx7_HandleBoneTransforms2(Other().code, 180, 0, 0);
    ExpectSameRotation(Turned().restMatrix, Other().restMatrix, "twice 90");
    EXPECT_NEAR(Turned().restMatrix[5], -1.0f, 1e-6f);

    const Bone before = Other();
    qvx7_HandleBoneTransforms2("4321", 10, 20, 30);  // unknown code, unknown name: nothing happens
    qvx7_SetMeshBoneRotationAndScale_s6f("Nobody", 10, 20, 30, 5, 5, 5);
    EXPECT_EQ(memcmp(&before, &Other(), sizeof before), 0);
}

TEST_F(TwoBones, BoxesSpanTheBoneVerticesInTheRestFrameScaledAboutTheirCentre)
{
    qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 90, 2, 1, 1);
    qvx7_UpdateMeshBoneBoundingBoxes();
    // Turned back by -90 about z: (1, 0, 0) -> (0, -1, 0), (3, 1, 0) -> (1, -3, 0); x doubled about 0.5.
    const float box[6] = {-0.5f, -3, 0, 1.5f, -1, 0};
    for (int k = 0; k < 6; k++) EXPECT_NEAR(Turned().meshBox[k], box[k], 1e-5f) << k;
    for (int k = 0; k < 6; k++) EXPECT_NEAR(Other().meshBox[k], 7.0f, 1e-6f) << k;

    // A bone without vertices keeps its box and has it scaled about its centre at every call.
    gVertices[2].isBoneJoint = 0;
    memcpy(gVertices[2].boneCode, "None", 5);
    qvx7_SetMeshBoneRotationAndScale_s6f("Other", 0, 0, 0, 2, 1, 1);
    qvx7_UpdateMeshBoneBoundingBoxes();
    qvx7_UpdateMeshBoneBoundingBoxes();
    EXPECT_FLOAT_EQ(Other().meshBox[0], 7.0f);
    Other().meshBox[3] = 9;
    qvx7_UpdateMeshBoneBoundingBoxes();
    EXPECT_FLOAT_EQ(Other().meshBox[0], 6.0f);
    EXPECT_FLOAT_EQ(Other().meshBox[3], 10.0f);
}

// A box scale that would make the bone's box, turned any way, wider than any body the physics takes
// is refused with the turn given with it; the bone's vertices (1, 0, 0) and (3, 1, 0) lie sqrt(5) apart.
TEST_F(TwoBones, BoxScalesBeyondTheLargestBodyAreRefused)
{
    struct Case {
        float scale[3];
        bool taken;
    } cases[] = {
        {{1e5f, 1e5f, 1e5f}, true},
        {{-1e5f, 1, 1}, true},
        {{2e5f, 1, 1}, false},
        {{1, 3e38f, 1}, false},
        {{1, 1, -3e38f}, false},
    };
    for (const Case &c : cases) {
        qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 0, 1, 1, 1);
        qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 90, c.scale[0], c.scale[1], c.scale[2]);
        for (int a = 0; a < 3; a++) EXPECT_EQ(Turned().boxScale[a], c.taken ? c.scale[a] : 1.0f) << c.scale[a];
        EXPECT_NEAR(Turned().restMatrix[0], c.taken ? 0.0f : 1.0f, 1e-6f) << c.scale[0];
    }
}

// A bone spread wider than the widest body (over a whole level floor) takes a box scale that keeps
// its box no wider than its vertices, and refuses one that widens it; the import holds a file to the same.
TEST_F(TwoBones, ABoneWiderThanTheWidestBodyTakesScalesUpToOne)
{
    gVertices[1].x = 9e5f;  // "Turned" now spans (1, 0, 0) to (9e5, 1, 0)
    const struct {
        float scale[3];
        bool taken;
    } cases[] = {
        {{1, 1, 1}, true},
        {{0.5f, -1, 0.25f}, true},
        {{1.5f, 1, 1}, false},
        {{1, 1, 1e30f}, false},
    };
    for (const auto &c : cases) {
        const float before[3] = {0.75f, 0.75f, 0.75f};
        for (int a = 0; a < 3; a++) Turned().boxScale[a] = before[a];
        qvx7_SetMeshBoneRotationAndScale_s6f("Turned", 0, 0, 0, c.scale[0], c.scale[1], c.scale[2]);
        for (int a = 0; a < 3; a++) EXPECT_EQ(Turned().boxScale[a], c.taken ? c.scale[a] : before[a]) << c.scale[a];
        EXPECT_EQ(qvx7_MeshBoneTakesBoxScale(&Turned(), c.scale), c.taken) << c.scale[0];
    }
}
