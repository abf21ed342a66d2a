// Bone clustering: the root's first scores, bones taking the vertices along their axis, name weights.
#include <cmath>

#include "bone_fixture.h"
#include "model/bones/bone_clustering.h"
#include "model/bones/bone_commands.h"
#include "model/bones/bone_level.h"
#include "model/bones/bone_rest.h"

TEST_F(LevelBones, WithOnlyTheRootEveryFreeVertexScoresItsDistanceGrownOffTheYAxis)
{
    qvx7_NewVertex(0, 3, 0);
    qvx7_NewVertex(4, 0, 0);
    qvx7_NewVertex(0, -2, 0);
    qvx7_NewVertex(0, 0, 0);
    for (uint32_t i = 0; i < gNumVertices; i++) memcpy(gVertices[i].boneCode, "0042", 5);
    qvx7_ClusterMeshBones();
    const float expected[4] = {3 * 1.0f, 4 * 2.0f, 2 * 3.0f, 0.0f};
    for (uint32_t i = 0; i < gNumVertices; i++) {
        EXPECT_STREQ(gVertices[i].boneCode, "None") << i;
        EXPECT_FLOAT_EQ(gVertices[i].clusterScore, expected[i]) << i;
    }
}

// A joint at the origin whose bone points up takes the vertices above it, the root keeps those below,
// and a child bone further up takes what lies beyond its own joint.
TEST_F(LevelBones, BonesTakeTheVerticesAlongTheirAxisDepthFirst)
{
    qvx7_NewVertex(0, 1, 0);    // joint of "Spine"
    qvx7_NewVertex(0, 4, 0);    // joint of "Neck", below Spine
    qvx7_NewVertex(0.5f, 2, 0); // along Spine
    qvx7_NewVertex(0, 6, 0);    // beyond Neck
    qvx7_NewVertex(0, -3, 0);   // below everything
    MakeJoint(0, "Spine", "None");
    MakeJoint(1, "Neck", "Spine");
    qvx7_BoneClustering("None");
    EXPECT_STREQ(gVertices[2].boneCode, CodeOf("Spine"));
    EXPECT_STREQ(gVertices[3].boneCode, CodeOf("Neck"));
    EXPECT_STREQ(gVertices[4].boneCode, "None");
    EXPECT_FLOAT_EQ(gVertices[3].clusterScore, 2.0f);
    EXPECT_TRUE(gVertices[0].isBoneJoint);
    EXPECT_STREQ(gVertices[0].boneCode, CodeOf("Spine"));

    // A bone turned to point down takes the vertex below instead.
    qvx7_SetMeshBoneRotationAndScale_s6f("Spine", 180, 0, 0, 1, 1, 1);
    qvx7_BoneClustering("None");
    EXPECT_STREQ(gVertices[4].boneCode, CodeOf("Spine"));
}

TEST_F(LevelBones, ClusteringEndsOnACycleOfCodes)
{
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewVertex(0, 1, 0);
    qvx7_NewVertex(0, 2, 0);
    MakeJoint(0, "A", "None");
    MakeJoint(1, "B", "A");
    MakeJoint(0, "A", "B");  // A below B below A
    qvx7_AppendLevelBone("None", "Ghost");  // and a bone without joint that carries the root's code
    qvx7_BoneClustering("None");
    EXPECT_STREQ(gVertices[2].boneCode, "None");
    qvx7_BoneClustering(CodeOf("A"));
    EXPECT_STREQ(gVertices[2].boneCode, CodeOf("B"));
}

TEST(BoneClusterWeight, TheEndOfTheNameChoosesTheWeight)
{
    const struct {
        const char *name;
        float weight;
    } cases[] = {{"LeftArm", 8}, {"Arm", 8}, {"leftarm", 1}, {"Armour", 1}, {"RightLeg", 2},
                 {"Chest", 2},   {"Hand", 9}, {"Head", 0.1f}, {"ead", 1},     {"", 1}};
    for (const auto &c : cases) EXPECT_FLOAT_EQ(qvx7_BoneClusterWeight(c.name), c.weight) << c.name;
}
