// The level-material editor commands: 1-based numbers, refused numbers, lists and texts, the mesh flag.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mesh/mesh_globals.h"
#include "model/material_commands.h"
#include "model/material_list.h"
#include "model/model_globals.h"

// Materials "Default" and "Red"; triangle 0 (vertices 0-2) uses Red, triangle 1 (vertices 2-4) Default.
struct MaterialCommands : ::testing::Test {
    void SetUp() override
    {
        // The level starts with "Default"; creating "Red" adds it as number 2 and makes it
        // current, which the first test reads back as "2".
        qvx7_InitLevelMaterialsAndBones();
        qvx7_CreateMaterial_s("Red");
        gNumVertices = 5;
        gVertices = static_cast<MeshVertex *>(calloc(6, sizeof(MeshVertex)));
        gNumTriangles = 2;
        gTriangles = static_cast<MeshTriangle *>(calloc(3, sizeof(MeshTriangle)));
        for (uint32_t c = 0; c < 3; c++) {
            gTriangles[0].vertices[c] = c;
            gTriangles[1].vertices[c] = c + 2;
        }
        // Internal material indices are 0-based, so 1 here is "Red", which the commands call
        // number 2.
        gTriangles[0].material = 1;
        // Cleared so that each test sees only the flag raised by its own commands.
        gSendUpdateMeshEvent = 0;
    }
    void TearDown() override
    {
        qvx7_FreeLevelMaterialsAndBones();
        free(gVertices);
        free(gTriangles);
        gVertices = nullptr;
        gTriangles = nullptr;
        gNumVertices = gNumTriangles = 0;
        gSendUpdateMeshEvent = 0;
    }
    // The commands return allocated text; this copies it and frees the original.
    static std::string Text(char *text)
    {
        std::string copy = text;
        free(text);
        return copy;
    }
};

TEST_F(MaterialCommands, NumbersOutsideTheListChangeNothing)
{
    EXPECT_EQ(Text(qvx7_GetCurrentMaterialNumber__i()), "2");
    // 0, 3 and -1 all fall outside 1..2, so every command below must refuse them.
    for (int32_t n : {0, 3, -1}) {
        qvx7_SetCurrentMaterialNumber_i(n);
        qvx7_DeleteMaterial_i(n);
        qvx7_SetMaterialForSelectedMesh_i(n);
        qvx7_SetMeshMaterialName_is(n, "x");
        qvx7_SetMeshMaterialInfo_is(n, "x\n0\n");
        EXPECT_EQ(Text(qvx7_GetMeshMaterialInfo_i_s(n)), "") << n;
    }
    qvx7_DeleteMaterial_i(1);  // "Default" stays for ever
    EXPECT_EQ(gNumMaterials, 2u);
    // gCurMaterial is 0-based: 1 is still "Red", unchanged by the refused numbers.
    EXPECT_EQ(gCurMaterial, 1u);
    EXPECT_EQ(gSendUpdateMeshEvent, 0);
    qvx7_SetCurrentMaterialNumber_i(1);
    EXPECT_EQ(Text(qvx7_GetCurrentMaterialNumber__i()), "1");
}

TEST_F(MaterialCommands, ListsNamesAndTextsOfLevelMaterials)
{
    EXPECT_EQ(Text(qvx7_GetMeshMaterialsList__s()), "Default\nRed");
    qvx7_SetMeshMaterialName_is(2, std::string(100, 'r').c_str());
    // Names are cut to 64 characters.
    EXPECT_EQ(Text(qvx7_GetMeshMaterialsList__s()), "Default\n" + std::string(64, 'r'));
    std::string info = Text(qvx7_GetMeshMaterialInfo_i_s(2));
    // Copying material 2's info onto material 1 carries its name as well.
    qvx7_SetMeshMaterialInfo_is(1, info.c_str());
    EXPECT_STREQ(gMaterials[0].name, gMaterials[1].name);
}

TEST_F(MaterialCommands, SelectingAndAssigningByMaterialRaiseTheMeshFlag)
{
    // Vertex 4 is selected first so the test can show it is dropped: selecting by material
    // replaces the selection with triangle 0's vertices 0-2, including the shared vertex 2.
    gVertices[4].selected = 1;
    qvx7_SelectMeshOfMaterial_i(2);
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i < 3) << i;

    gSendUpdateMeshEvent = 0;
    qvx7_SetMaterialForSelectedMesh_i(1);
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    // Triangle 0 was fully selected, so it now uses index 0, "Default", while triangle 1 already
    // did.
    EXPECT_EQ(gTriangles[0].material, 0u);
    qvx7_SelectMeshOfMaterial_i(2);  // no triangle uses it now
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, 0) << i;

    gSendUpdateMeshEvent = 0;
    // "Red" has no triangles left; deleting it leaves one material and still raises the flag.
    qvx7_DeleteMaterial_i(2);
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    EXPECT_EQ(gNumMaterials, 1u);
}
