// Materials: the text form, the setting lines, and the level material list.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mesh/mesh_globals.h"
#include "model/materials/material_commands.h"
#include "model/materials/material_list.h"
#include "model/materials/material_text.h"
#include "model/model_globals.h"
#include "model/model_fixture.h"
#include "support/editor_command.h"

namespace {

// Takes the text that qvx7_TurnMaterialIntoInstructions hands back, copies it into a std::string
// and frees it, so the caller owns that text. The null check below expects an empty string, so the
// call has to return a pointer to an empty text even for a null material: building a std::string
// from a null pointer is undefined.
std::string TextOf(const Material *m)
{
    char *text = qvx7_TurnMaterialIntoInstructions(m);
    std::string s(text);
    free(text);
    return s;
}

// The text is the name line, then a count line, then that many setting lines. Here there are 11:
// smooth, color, ambient, diffuse, specular, shininess, emission, blend, lux, wire and depth.
TEST(MaterialText, DefaultMaterialText)
{
    Material m;
    qvx7_SetMaterialDefaults(&m);
    // The name is a fixed char field that becomes the first line of the text. snprintf keeps the
    // copy inside the field and ends it with a terminator.
    snprintf(m.name, sizeof m.name, "Stone");
    EXPECT_EQ(TextOf(&m),
              "Stone\n11\nsmooth=0\ncolor=1.000000,1.000000,1.000000,1.000000\n"
              "ambient=0.200000,0.200000,0.200000,1.000000\ndiffuse=0.800000,0.800000,0.800000,1.000000\n"
              "specular=0.000000,0.000000,0.000000,1.000000\nshininess=0.000000\n"
              "emission=0.000000,0.000000,0.000000,1.000000\nblend=0\nlux=false\nwire=0.000000\ndepth=1");
    EXPECT_EQ(TextOf(nullptr), "");
}

TEST(MaterialText, RoundTripWithTexturesAndShader)
{
    // The app folder lives for the whole test, because the texture and shader lines load files by
    // their paths.
    TempAppFolder app;
    Material a;
    qvx7_SetMaterialDefaults(&a);
    // The count line reads 9, one for each setting line that follows. The first texture line ends
    // in blanks and "\r\n", and its path holds an inner blank. The second texture line names no
    // unit. The shader path ends in a slash.
    qvx7_ReadMaterialInstructions(
        "Wall\n9\nsmooth=1\ncolor=0.5,0.25,1,0.75\nblend=1\nlux=true\nshininess=12.5\n"
        "texture=3,Data/Tex/my wall.png  \r\ntexture=Data/Tex/base.png\nshader=Data/Shaders/glow/\nwire=2\n",
        &a);
    EXPECT_STREQ(a.name, "Wall");
    EXPECT_EQ(a.smooth, 1);
    EXPECT_EQ(a.blend, 1);
    EXPECT_EQ(a.lux, 1);
    // Color parts may be given without decimals; "0.25" lands in color[1].
    EXPECT_FLOAT_EQ(a.color[1], 0.25f);
    // Each unit's bit is 1 << (unit - 1): unit 3 gives 4 and unit 1 gives 1, so the mask is 5.
    EXPECT_EQ(a.textureUnitMask, 1 | 4);  // "texture=path" goes to unit 1
    ASSERT_NE(a.shader, nullptr);

    std::string text = TextOf(&a);
    // The written count is the 11 default lines plus two texture lines and one shader line: 14.
    EXPECT_NE(text.find("\n14\n"), std::string::npos);
    EXPECT_NE(text.find("texture=3,Data/Tex/my wall.png\n"), std::string::npos);  // blanks kept, trailing cut
    Material b;
    qvx7_SetMaterialDefaults(&b);
    // Reading the written text into a fresh material must write back the same text, so the text
    // form is a fixed point after one pass.
    qvx7_ReadMaterialInstructions(text.c_str(), &b);
    EXPECT_EQ(TextOf(&b), text);
    // Index 2 is unit 3. Reading the same path again is expected to give the same texture record.
    EXPECT_EQ(b.textures[2], a.textures[2]);
    EXPECT_TRUE(qvx7_EqualMaterials(&a, &b));
}

TEST(MaterialText, SettingLinesThatChangeNothingOrClearAUnit)
{
    TempAppFolder app;
    Material m;
    qvx7_SetMaterialDefaults(&m);
    // Each row gives the mask and lux the material must show after its line and every line above
    // it.
    struct Case {
        const char *line;
        uint8_t mask;
        uint8_t lux;
    } cases[] = {
        {"texture=2,Data/Tex/base.png", 2, 0},
        {"lux=TRUE", 2, 0},                        // only "true" switches it on
        {"colour=0,0,0,0", 2, 0},                  // unknown key
        {"texture=9,Data/Tex/b.png", 2, 0},        // no unit 9
        {"no equals sign", 2, 0},
        {"texture=2,Data/Tex/missing.png", 0, 0},  // a failed load clears the unit
        {"texture=1,", 0, 0},                      // so does an empty path
        {"lux=true", 0, 1},
    };
    // The rows run in order on one material. For example, the missing-file row clears the unit-2
    // bit set by the first row, so the mask drops from 2 to 0.
    for (const Case &c : cases) {
        qvx7_InterpretShaderInstruction(c.line, &m);
        EXPECT_EQ(m.textureUnitMask, c.mask) << c.line;
        EXPECT_EQ(m.lux, c.lux) << c.line;
    }
    // The unknown "colour" key left the default red part of 1 untouched.
    EXPECT_FLOAT_EQ(m.color[0], 1.0f);
}

// A wire width GL draws as given (0 for none, or 1 to 64 pixels) and a shininess it takes (0 to 128);
// a line with any other is taken in part and the value stays as it was.
TEST(MaterialText, WireWidthAndShininessOnlyAsGLTakesThem)
{
    struct Case {
        const char *what, *line;
        MaterialSetting setting;
        float wire, shininess;
    } cases[] = {
        {"a wire width", "wire=2", MaterialSetting::kTaken, 2, 0},
        {"past the widest line", "wire=65", MaterialSetting::kTakenInPart, 2, 0},
        {"far past it", "wire=1e30", MaterialSetting::kTakenInPart, 2, 0},
        {"the largest float", "wire=3.4e38", MaterialSetting::kTakenInPart, 2, 0},
        {"thinner than a pixel", "wire=0.25", MaterialSetting::kTakenInPart, 2, 0},
        {"a subnormal width", "wire=1e-40", MaterialSetting::kTakenInPart, 2, 0},
        {"a negative width", "wire=-1", MaterialSetting::kTakenInPart, 2, 0},
        {"the widest line", "wire=64", MaterialSetting::kTaken, 64, 0},
        {"no wire", "wire=0", MaterialSetting::kTaken, 0, 0},
        {"the largest shininess", "shininess=128", MaterialSetting::kTaken, 0, 128},
        {"past the largest shininess", "shininess=1e30", MaterialSetting::kTakenInPart, 0, 128},
        {"a negative shininess", "shininess=-1", MaterialSetting::kTakenInPart, 0, 128},
        {"a shininess", "shininess=12.5", MaterialSetting::kTaken, 0, 12.5f},
    };
    // One material serves all rows. A row that is refused therefore still reads the value left by
    // the last row that was taken: every out-of-range wire row reads 2, and the out-of-range
    // shininess rows read 128.
    Material m;
    qvx7_SetMaterialDefaults(&m);
    std::string missing;
    for (const Case &c : cases) {
        // The result tells a line taken whole from one taken only in part. Widths below one pixel
        // other than 0, such as 0.25 and the subnormal 1e-40, count as taken in part.
        EXPECT_EQ(qvx7_ApplyMaterialSetting(c.line, &m, &missing), c.setting) << c.what;
        EXPECT_EQ(m.wire, c.wire) << c.what;
        EXPECT_EQ(m.shininess, c.shininess) << c.what;
    }
}

// The level list: material 0 "Default", two more, and triangles using them.
struct LevelMaterials : ::testing::Test {
    void SetUp() override
    {
        // Starts the level list with material 0 "Default" and bone 0 "None". Each add below
        // returns the new material and makes it current, so gCurMaterial ends at 2. Each add
        // zeroes one color part so the three materials differ.
        qvx7_InitLevelMaterialsAndBones();
        qvx7_MeshEditorAddMaterial("Red")->color[1] = 0;
        qvx7_MeshEditorAddMaterial("Blue")->color[0] = 0;
        gNumVertices = 3;
        // The counts are 3 but four slots are zeroed. The spare vertex lets a test raise
        // gNumVertices to 4 without reallocating.
        gVertices = (MeshVertex *)calloc(4, sizeof(MeshVertex));
        gNumTriangles = 3;
        gTriangles = (MeshTriangle *)calloc(4, sizeof(MeshTriangle));
        // Triangle t uses material t, and every triangle uses vertices 0, 1 and 2. Selecting those
        // three vertices therefore fully selects all three triangles.
        for (uint32_t t = 0; t < 3; t++) {
            gTriangles[t].material = t;
            for (uint32_t c = 0; c < 3; c++) gTriangles[t].vertices[c] = c;
        }
    }
    void TearDown() override
    {
        // Resets the model and mesh globals that SetUp filled, so the next test builds its list
        // from the start.
        qvx7_ResetModelGlobals();
        qvx7_ResetMeshGlobals();
    }
    uint32_t MaterialOf(uint32_t t) const { return gTriangles[t].material; }
};

TEST_F(LevelMaterials, AddFindAndAssign)
{
    EXPECT_STREQ(gMaterials[0].name, "Default");
    EXPECT_STREQ(gBones[0].name, "None");
    EXPECT_EQ(gNumMaterials, 3u);
    EXPECT_EQ(gCurMaterial, 2u);
    EXPECT_EQ(qvx7_GetMaterialNumberByName("Red"), 1u);
    // Names match case-sensitively. A name that is not found gives the current material number,
    // which is 2.
    EXPECT_EQ(qvx7_GetMaterialNumberByName("red"), gCurMaterial);
    gVertices[0].selected = gVertices[1].selected = 1;
    // Only triangles whose three vertices are all selected change. With two of three selected,
    // triangle 0 keeps material 0.
    qvx7_SetMaterialForSelection(1);
    EXPECT_EQ(MaterialOf(0), 0u);  // not fully selected
    gVertices[2].selected = 1;
    qvx7_SetMaterialForSelection(1);
    EXPECT_EQ(MaterialOf(0), 1u);
    // The valid numbers are 0 to 2, so 3 changes nothing.
    qvx7_SetMaterialForSelection(3);  // beyond the list
    EXPECT_EQ(MaterialOf(0), 1u);
}

TEST_F(LevelMaterials, DeletingMovesTrianglesAndTheCurrentMaterial)
{
    // Material 0 cannot be deleted, and 3 is past the list. The count stays at 3.
    qvx7_DeleteMaterial(0);
    qvx7_DeleteMaterial(3);
    EXPECT_EQ(gNumMaterials, 3u);

    // Deleting a material below the current one: its triangles take the current one, which moves down.
    gCurMaterial = 2;
    // Red leaves slot 1, so Blue moves from 2 to 1 and gCurMaterial follows it. Triangle 1, which
    // used Red, now uses that same material.
    qvx7_DeleteMaterial(1);
    EXPECT_EQ(gNumMaterials, 2u);
    EXPECT_STREQ(gMaterials[gCurMaterial].name, "Blue");
    EXPECT_EQ(MaterialOf(1), gCurMaterial);
    EXPECT_EQ(MaterialOf(2), gCurMaterial);

    // Deleting the current material (here the last): its triangles go to material 0.
    qvx7_DeleteMaterial(1);
    EXPECT_EQ(gNumMaterials, 1u);
    EXPECT_EQ(gCurMaterial, 0u);
    EXPECT_EQ(MaterialOf(2), 0u);
}

TEST_F(LevelMaterials, CombiningMergesMaterialsThatDrawAlike)
{
    gMaterials[2].color[0] = 1;  // Blue becomes like Default
    gMaterials[2].depth = 0;     // depth and name do not take part
    EXPECT_TRUE(qvx7_EqualMaterials(&gMaterials[0], &gMaterials[2]));
    EXPECT_FALSE(qvx7_EqualMaterials(&gMaterials[0], &gMaterials[1]));
    // Blue merges into Default, so the count drops from 3 to 2. Triangle 2 moves to 0, and Red
    // stays at 1.
    qvx7_CombineEqualMeshMaterials();
    EXPECT_EQ(gNumMaterials, 2u);
    EXPECT_EQ(MaterialOf(2), 0u);
    EXPECT_EQ(MaterialOf(1), 1u);

    Material copy;
    qvx7_SetMaterialDefaults(&copy);
    float normals[3];
    copy.faceNormals = normals;
    // The name comes across, but the copy's own faceNormals pointer is kept.
    qvx7_CopyPublicMaterialSettings(&gMaterials[1], &copy);
    EXPECT_STREQ(copy.name, "Red");
    EXPECT_EQ(copy.faceNormals, normals);
}

// The editor commands on level materials: 1-based numbers, refused numbers, lists and texts, the mesh flag.
std::string Taken(char *text)
{
    // Takes the malloc'd result of an editor command the same way TextOf does: it copies the text,
    // then frees it.
    std::string copy = text;
    free(text);
    return copy;
}

TEST_F(LevelMaterials, CommandsChangeNothingForNumbersOutsideTheList)
{
    gSendUpdateMeshEvent = 0;
    // Command numbers are 1-based: internal material 2 reads "3". The numbers 0, 4 and -1 fall
    // outside 1 to 3.
    EXPECT_EQ(Taken(qvx7_GetCurrentMaterialNumber__i()), "3");
    for (int32_t n : {0, 4, -1}) {
        qvx7_SetCurrentMaterialNumber_i(n);
        qvx7_DeleteMaterial_i(n);
        qvx7_SetMaterialForSelectedMesh_i(n);
        qvx7_SelectMeshOfMaterial_i(n);
        qvx7_SetMeshMaterialName_is(n, "x");
        qvx7_SetMeshMaterialInfo_is(n, "x\n0\n");
        // A number outside the list gives an empty text, not a null one.
        EXPECT_EQ(Taken(qvx7_GetMeshMaterialInfo_i_s(n)), "") << n;
    }
    // Number 1 is internal material 0, which is refused like any other deletion of it.
    qvx7_DeleteMaterial_i(1);  // "Default" stays for ever
    EXPECT_EQ(gNumMaterials, 3u);
    EXPECT_EQ(gCurMaterial, 2u);
    // None of the refused commands raised the mesh update flag.
    EXPECT_EQ(gSendUpdateMeshEvent, 0);
    qvx7_SetCurrentMaterialNumber_i(1);
    EXPECT_EQ(Taken(qvx7_GetCurrentMaterialNumber__i()), "1");
}

TEST_F(LevelMaterials, CommandsListNamesAndCopyTexts)
{
    EXPECT_EQ(Taken(qvx7_GetMeshMaterialsList__s()), "Default\nRed\nBlue");
    // 100 characters do not fit the name field, so the name is refused whole rather than cut
    // short.
    qvx7_SetMeshMaterialName_is(3, std::string(100, 'b').c_str());  // longer than the field: refused
    EXPECT_EQ(Taken(qvx7_GetMeshMaterialsList__s()), "Default\nRed\nBlue");
    // The field's size minus one characters fits, leaving room for the terminator.
    qvx7_SetMeshMaterialName_is(3, std::string(sizeof gMaterials[0].name - 1, 'b').c_str());
    EXPECT_EQ(Taken(qvx7_GetMeshMaterialsList__s()), "Default\nRed\n" + std::string(sizeof gMaterials[0].name - 1, 'b'));
    // The info text of number 2 (Red) carries its name and colors, so pasting it onto number 1
    // renames Default to "Red".
    qvx7_SetMeshMaterialInfo_is(1, Taken(qvx7_GetMeshMaterialInfo_i_s(2)).c_str());
    EXPECT_STREQ(gMaterials[0].name, "Red");
    EXPECT_EQ(gMaterials[0].color[1], 0.0f);
}

TEST_F(LevelMaterials, CommandsSelectAndAssignByMaterialAndRaiseTheMeshFlag)
{
    // This uses the spare vertex slot from SetUp. Blue's triangle now uses vertices 3, 1 and 2.
    gNumVertices = 4;
    gTriangles[2].vertices[0] = 3;  // Blue: vertices 3, 1, 2
    gVertices[0].selected = 1;
    gSendUpdateMeshEvent = 0;
    // Vertex 0 was selected before the call but ends up unselected, so the command first clears
    // the selection, then selects Blue's vertices 1 to 3.
    RunEditorCommand("qvx7_SelectMeshOfMaterial_i(3)");
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, i > 0) << i;

    gSendUpdateMeshEvent = 0;
    // Only triangle 2 (vertices 3, 1 and 2) is fully selected, so it alone takes Red, internal
    // number 1. Triangles 0 and 1 use the unselected vertex 0.
    RunEditorCommand("qvx7_SetMaterialForSelectedMesh_i(2)");
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    EXPECT_EQ(MaterialOf(2), 1u);
    // With no triangle on Blue, the command still clears the selection.
    qvx7_SelectMeshOfMaterial_i(3);  // no triangle uses Blue now
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].selected, 0) << i;

    gSendUpdateMeshEvent = 0;
    RunEditorCommand("qvx7_DeleteMaterial_i(3)");
    EXPECT_EQ(gSendUpdateMeshEvent, 1);
    EXPECT_EQ(gNumMaterials, 2u);
}

}  // namespace
