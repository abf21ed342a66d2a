// The bone-code table: handing out codes, names with and without reuse, lookups, a full table, long names.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bone_fixture.h"
#include "model/model_globals.h"

TEST_F(LevelBones, CodesAreTheSmallestFreeOnesAndAFreedCodeComesBack)
{
    EXPECT_EQ(gNumAssignments, 1u);
    EXPECT_EQ(ChosenCode("Hip", true), "0000");
    EXPECT_EQ(ChosenCode("Knee", true), "0001");
    qvx7_DeleteBone("0000", kNoIndex);
    EXPECT_EQ(gNumAssignments, 2u);
    EXPECT_STREQ(boneTable[1].code, "0001");
    EXPECT_EQ(ChosenCode("Foot", true), "0000");
    EXPECT_EQ(ChosenCode("Toe", true), "0002");

    qvx7_DeleteBone("None", kNoIndex);  // the root entry stays
    qvx7_DeleteBone("7777", kNoIndex);  // no entry: nothing happens
    EXPECT_EQ(gNumAssignments, 4u);
    EXPECT_STREQ(boneTable[0].name, "None");
}

TEST_F(LevelBones, ANameIsReusedOrGrowsUnderscores)
{
    int32_t arm = qvx7_FindFreeBoneCodeAndAddToList("Arm", true);
    EXPECT_EQ(qvx7_FindFreeBoneCodeAndAddToList("Arm", true), arm);
    EXPECT_EQ(ChosenName("Arm", false), "Arm_");
    EXPECT_EQ(ChosenName("Arm", false), "Arm__");
    EXPECT_EQ(gNumAssignments, 4u);

    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName("Arm_"), "0001");
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName("Leg"), "None");
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName(nullptr), "None");
    EXPECT_STREQ(qvx7_GetBoneNameFromFourCharCode("0002"), "Arm__");
    EXPECT_STREQ(qvx7_GetBoneNameFromFourCharCode("0042"), "0042");
    EXPECT_STREQ(qvx7_GetBoneNameFromFourCharCode("None"), "None");
}

TEST_F(LevelBones, AFullTableHandsOutNoCodeButStillReusesNames)
{
    // Codes "0000" to "9999" named b0 to b9999, entered as the chooser would enter them.
    boneTable = static_cast<BoneCodeEntry *>(realloc(boneTable, 10001 * sizeof(BoneCodeEntry)));
    for (int n = 0; n < 10000; n++) {
        snprintf(boneTable[n + 1].code, sizeof(BoneCode), "%04u", (unsigned)n % 10000u);
        snprintf(boneTable[n + 1].name, sizeof boneTable[n + 1].name, "b%d", n);
    }
    gNumAssignments = 10001;
    EXPECT_EQ(qvx7_FindFreeBoneCodeAndAddToList("one more", true), -1);
    EXPECT_EQ(qvx7_FindFreeBoneCodeAndAddToList("b5", false), -1);
    EXPECT_EQ(gNumAssignments, 10001u);
    EXPECT_EQ(ChosenCode("b5", true), "0005");
}

TEST_F(LevelBones, LongNamesAreCutToTheFieldAndFoundByTheirFullText)
{
    const std::string longName(300, 'x');
    int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(longName.c_str(), true);
    EXPECT_EQ(strlen(boneTable[entry].name), (size_t)kBoneNameChars);
    EXPECT_EQ(qvx7_FindFreeBoneCodeAndAddToList(longName.c_str(), true), entry);
    EXPECT_STREQ(qvx7_GetFourCharCodeFromBoneName(longName.c_str()), boneTable[entry].code);
    // A name that fills the field has no room for "_": it is refused instead of looping.
    EXPECT_EQ(qvx7_FindFreeBoneCodeAndAddToList(longName.c_str(), false), -1);
    EXPECT_EQ(gNumAssignments, 2u);
}
