// Making level bones from vertices, attaching, selecting by bone, deleting joints, the bone list.
#include <cstdlib>
#include <string>

#include "bone_fixture.h"
#include "mesh/mesh_select.h"
#include "model/bones/bone_commands.h"
#include "model/bones/bone_level.h"
#include "model/bones/bone_rest.h"
#include "model/model_globals.h"
#include "support/editor_command.h"

// Vertex k at (k, 2k, 3k); vertex 0 the joint of "Hip", vertex 1 of "Knee" below it, the rest attached
// to "Knee".
struct Leg : LevelBones {
    // Runs the base fixture's SetUp first so the mesh, bone list and code table are reset before
    // any vertex is added.
    void SetUp() override
    {
        LevelBones::SetUp();
        for (int k = 0; k < 5; k++) qvx7_NewVertex((float)k, 2.0f * k, 3.0f * k);
        MakeJoint(0, "Hip", "None");
        MakeJoint(1, "Knee", "Hip");
        // Only vertices 2–4 are selected, so the attach below reaches them and leaves both joints
        // alone.
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = i >= 2;
        qvx7_AttachVertexToBone_s("Knee");
        // kNoIndex matches no vertex here, so every vertex ends deselected and each test starts
        // with an empty selection.
        SelectOnly(kNoIndex);
    }
};

TEST_F(Leg, AVertexBecomesAJointWithItsBoneAndBox)
{
    EXPECT_TRUE(gVertices[1].isBoneJoint);
    EXPECT_STREQ(gVertices[1].boneCode, "0001");
    EXPECT_STREQ(gVertices[1].parentBoneCode, "0000");
    EXPECT_STREQ(gVertices[0].parentBoneCode, "None");
    // The start-up list already holds one bone, so Hip and Knee bring the count to 3, with Knee at
    // index 2.
    ASSERT_EQ(gNumBones, 3u);
    const Bone &knee = gBones[2];
    EXPECT_STREQ(knee.name, "Knee");
    EXPECT_STREQ(knee.code, "0001");
    // A lone joint gives a box shrunk to its position: vertex 1 at (1, 2, 3) is both the minimum
    // and the maximum.
    const float box[6] = {1, 2, 3, 1, 2, 3};
    for (int k = 0; k < 6; k++) EXPECT_EQ(knee.meshBox[k], box[k]);
    EXPECT_EQ(knee.restMatrix[0], 1.0f);
    EXPECT_EQ(knee.boxScale[2], 1.0f);
    for (uint32_t i = 2; i < 5; i++) EXPECT_STREQ(gVertices[i].boneCode, "0001");

    // A joint is made from a single selected vertex; with two selected the call changes nothing,
    // so the assignment count stays at its SetUp value of 3.
    gVertices[2].selected = gVertices[3].selected = 1;  // two selected: nothing happens
    qvx7_MakeBoneFromVertex_2s("Foot", "Knee");
    EXPECT_EQ(gNumAssignments, 3u);
    EXPECT_FALSE(gVertices[2].isBoneJoint);
}

TEST_F(Leg, RemakingABoneKeepsItsCodeAndResetsItsRest)
{
    // A 90-degree turn about y brings the rest matrix's first entry to cos 90, about 0.
    qvx7_SetMeshBoneRotationAndScale_s6f("Knee", 0, 90, 0, 2, 2, 2);
    EXPECT_NEAR(gBones[2].restMatrix[0], 0.0f, 1e-6f);
    // Remaking Knee on vertex 3 reuses Knee's code and slot, so the count stays 3, the rest matrix
    // and box scale go back to 1, and the box moves to vertex 3's x of 3.
    MakeJoint(3, "Knee", "None");
    EXPECT_STREQ(gVertices[3].boneCode, "0001");
    EXPECT_STREQ(gVertices[3].parentBoneCode, "None");
    EXPECT_EQ(gNumBones, 3u);
    EXPECT_EQ(gBones[2].restMatrix[0], 1.0f);
    EXPECT_EQ(gBones[2].boxScale[0], 1.0f);
    EXPECT_EQ(gBones[2].meshBox[0], 3.0f);

    MakeJoint(3, "None", "Hip");  // an ordinary vertex again
    EXPECT_FALSE(gVertices[3].isBoneJoint);
    EXPECT_STREQ(gVertices[3].boneCode, "None");
    EXPECT_EQ(gNumBones, 3u);
}

TEST_F(Leg, AttachingTouchesOnlySelectedNonJointsAndAnUnknownNameDetaches)
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
    // "Tail" names no bone, so the selected non-joints 2–4 drop to "None" while joints 0 and 1
    // keep their codes.
    qvx7_AttachVertexToBone_s("Tail");
    EXPECT_STREQ(gVertices[0].boneCode, "0000");
    EXPECT_STREQ(gVertices[1].boneCode, "0001");
    for (uint32_t i = 2; i < 5; i++) EXPECT_STREQ(gVertices[i].boneCode, "None");
}

TEST_F(Leg, SelectingByBoneRaisesTheMeshFlag)
{
    gVertices[4].selected = 1;
    // Selecting by bone keeps only Knee's joint, vertex 1, and drops the earlier selection of
    // vertex 4.
    RunEditorCommand("qvx7_SelectMeshBone_s('Knee')");
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i == 1) << i;

    // The flag is cleared so that the second command's raise is seen on its own.
    gSendUpdateMeshEvent = 0;
    // What hangs on Knee is its joint plus vertices 2–4, which is every vertex except Hip's joint
    // 0.
    RunEditorCommand("qvx7_SelectMeshAttachedToBone_s('Knee')");
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i >= 1) << i;
}

TEST_F(Leg, DeletingAJointTakesItsBoneAlongWhileAttachedVerticesKeepTheCode)
{
    // Vertex 1 is Knee's only joint, so Knee's bone and its code-table entry go, and Hip moves
    // down to index 1.
    qvx7_DeleteVertex(1);
    EXPECT_EQ(gNumBones, 2u);
    EXPECT_STREQ(gBones[1].name, "Hip");
    EXPECT_EQ(gNumAssignments, 2u);
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName("Knee"), "None");
    for (uint32_t i = 1; i < gNumVertices; i++) EXPECT_STREQ(gVertices[i].boneCode, "0001");
    // The code 0001 freed by Knee is the one the chooser hands to a new name when reuse is asked.
    EXPECT_EQ(ChosenCode("Shin", true), "0001");

    qvx7_DeleteVertex(2);  // an attached vertex: no bone goes
    EXPECT_EQ(gNumBones, 2u);
}

TEST_F(Leg, AJointSharingItsCodeWithAnotherKeepsTheBone)
{
    MakeJoint(4, "Knee", "Hip");
    qvx7_DeleteVertex(1);
    EXPECT_EQ(gNumBones, 3u);
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName("Knee"), "0001");
    // After vertex 1 is deleted, the old vertex 4, Knee's second joint, sits at index 3.
    qvx7_DeleteVertex(3);  // the last joint of "Knee"
    EXPECT_EQ(gNumBones, 2u);
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName("Knee"), "None");
}

TEST_F(Leg, TheBoneListNamesEachJointAndItsParentLine)
{
    // The caller owns the returned string and frees it.
    char *list = qvx7_GetMeshBonesList__s();
    EXPECT_STREQ(list, "None 0\nHip 1\nKnee 2");
    free(list);

    gVertices[0].isBoneJoint = 0;  // Knee's parent code is carried by no joint now
    list = qvx7_GetMeshBonesList__s();
    EXPECT_STREQ(list, "None 0\nKnee 1");
    free(list);

    // With no vertices left, only the "None" line remains.
    ResetMesh();
    list = qvx7_GetMeshBonesList__s();
    EXPECT_STREQ(list, "None 0");
    free(list);
}

TEST_F(Leg, ACycleOfCodesEndsTheWalkDownTheTree)
{
    MakeJoint(0, "Hip", "Knee");  // Hip below Knee below Hip
    MakeJoint(3, "Toe", "Toe");   // its own parent
    SelectOnly(kNoIndex);
    // The walk from Hip takes in Knee, its joint and vertices 2 and 4, and stops when the cycle
    // leads back to Hip; Toe's joint 3 stays out.
    qvx7_SelectOfBoneAndSubBones(CodeOf("Hip"));
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i != 3) << i;
    SelectOnly(kNoIndex);
    // Toe is its own parent, yet the walk selects just its joint and ends.
    qvx7_SelectOfBoneAndSubBones(CodeOf("Toe"));
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i == 3) << i;
}

// A level bone keeps its name in its own field, and the level's mesh file comes back through it: a
// name that field would cut could stand for another bone once stored, so it makes no bone at all.
TEST_F(LevelBones, LevelBoneNamesFitTheirFieldOrMakeNoBone)
{
    // This is the longest name the field holds together with its terminating zero.
    const std::string fits(sizeof gBones[0].name - 1, 'n');
    const struct {
        const char *what;
        std::string name;
        bool made;
    } rows[] = {
        {"as long as the field keeps", fits, true},
        {"one character longer", fits + "x", false},
        {"40 characters", std::string(40, 'n'), false},
        {"a line feed inside", "arm\nleg", false},
        {"a carriage return at the end", "arm\r", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        // Each row starts from a fresh fixture, so the counts checked below are the start-up ones.
        SetUp();
        qvx7_NewVertex(0, 0, 0);
        MakeJoint(0, row.name.c_str(), "None");
        if (!row.made) {
            EXPECT_EQ(gNumBones, 1u);
            EXPECT_EQ(gNumAssignments, 1u);
            EXPECT_FALSE(gVertices[0].isBoneJoint);
            continue;
        }
        ASSERT_EQ(gNumBones, 2u);
        EXPECT_EQ(gBones[1].name, row.name);
        EXPECT_EQ(boneTable[1].name, row.name);
        EXPECT_EQ(qvx7_GetLevelBoneByName(row.name.c_str()), &gBones[1]);
        // A prefix of the stored name finds no bone, so lookup matches whole names only.
        EXPECT_EQ(qvx7_GetLevelBoneByName("n"), nullptr);
    }
}
