// Tests of the text model file writer and import of the level mesh: the written text, the round
// trip, the kept animations, bone orientations by code, and damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mesh/mesh_commands.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/paths.h"
#include "mesh_file_fixture.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/text_model_file.h"
#include "model/bones/bone_boxes.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_level.h"
#include "model/bones/model_bones.h"
#include "model/files/model_text_reader.h"
#include "model/files/text_lines.h"
#include "model/gl/textures.h"
#include "model/materials/material_list.h"
#include "model/model_dispose.h"
#include "runtime/float_text.h"
#include "scene/scene_globals.h"

class TextModelFile : public MeshFileTest {
  protected:
    void SetUp() override
    {
        MeshFileTest::SetUp();
        qvx7_InitBoneCodeTable();
    }
    static void EmptyLevel()
    {
        Empty();
        qvx7_InitBoneCodeTable();
    }

    // Makes vertex v the joint of a new level bone `name` under the bone whose code is parentCode.
    static std::string MakeJoint(uint32_t v, const char *name, const char *parentCode)
    {
        int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(name, false);
        const std::string code = boneTable[entry].code;
        qvx7_AppendLevelBone(code.c_str(), name);
        MeshVertex &joint = gVertices[v];
        joint.isBoneJoint = 1;
        memcpy(joint.boneCode, code.c_str(), 5);
        memcpy(joint.parentBoneCode, parentCode, 5);
        return code;
    }

    // A cube with two bones (the child's joint before its parent's), a bone-bound vertex, a path,
    // a mesh group, a second material holding a hidden triangle, and a third material with none.
    static void MakeRiggedCube()
    {
        MakeCube();
        const std::string upper = MakeJoint(6, "upper", "None");
        MakeJoint(2, "lower", upper.c_str());
        memcpy(gVertices[7].boneCode, upper.c_str(), 5);
        for (uint32_t b = 1; b <= 2; b++) {
            qvx7_SetBoneRestRotation(&gBones[b], 0.0f, 30.0f * b, 0.0f);
            gBones[b].boxScale[0] = gBones[b].boxScale[1] = gBones[b].boxScale[2] = float(b + 1);
        }
        qvx7_CreatePath("route");
        qvx7_AppendPathPoint(&gPaths[0], 1.0f, 2.0f, 3.0f);
        qvx7_AppendPathPoint(&gPaths[0], -1.5f, 0.0f, 0.25f);
        qvx7_CreateMG("lid");
        for (int32_t v : {4, 5, 6, 7}) qvx7_AddVertexToMG(0, v);
        qvx7_MeshEditorAddMaterial("Stone");
        qvx7_MeshEditorAddMaterial("Unused");
        for (uint32_t t = 8; t < 12; t++) gTriangles[t].material = 1;
        gTriangles[9].hidden = 1;
        gTriangles[10].u[1] = 0.5f;
        gTriangles[10].v[2] = 0.75f;
    }

    // Imports `text` as the level mesh file into an empty level with an empty console and no file read
    // in part, expecting the import's answer to tell a whole file; gives the file's path.
    std::string ImportIntoAnEmptyLevel(const std::string &text, bool whole)
    {
        EXPECT_EQ(text.find("not found"), std::string::npos);
        EmptyLevel();
        console().clear();
        gMeshFilesReadInPart.clear();
        const std::string path = Write("level.wtf", text);
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), whole ? 1 : 0);
        ExpectMeshConsistent();
        return path;
    }

    std::string Export(const char *name)
    {
        EXPECT_EQ(qvx7_Export_Quorvex_Mdl(Path(name).c_str(), 1.0f), 1);
        return Read(Path(name));
    }
};

TEST_F(TextModelFile, EmptyMeshGivesTheBareFile)
{
    EXPECT_EQ(Export("empty.wtf"),
              "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: skip=194xxxxx\n#PNG: 0\n\n#Bones:\n0\n"
              "#Vertices:\n0\n#Paths:\n0\n#Groups:\n0\n#BoneOrientations:\n1\n"
              "0,0.000000,0.000000,0.000000/1.000000,1.000000,1.000000\n#Edges:\n0\n"
              "#Materials:\n0\n#Animations:\n0");
    EXPECT_EQ(std::string(gMeshFile), Path("empty.wtf"));
}

TEST_F(TextModelFile, SaveImportSaveIsByteIdenticalAndTheModelReaderAgrees)
{
    MakeRiggedCube();
    const std::string first = Export("a.wtf");
    EXPECT_NE(first.find("#Notes: skip=" + std::to_string(first.find("#Materials:"))), std::string::npos);
    EXPECT_NE(first.find("#Bones:\n2\nlower\nupper\n2,3\n6,1\n"), std::string::npos) << "parent by code";
    EXPECT_NE(first.find("0.000000,660.000000,660.000000,0\n660.000000,660.000000,660.000000,2\n"), std::string::npos)
        << "joint vertices carry bone 0, bound vertices their joint's number";
    EXPECT_EQ(first.find("Unused"), std::string::npos) << "a material without triangles is left out";

    EmptyLevel();
    ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
    ExpectMeshConsistent();
    EXPECT_EQ(gNumVertices, 8u);
    EXPECT_EQ(gNumTriangles, 12u) << "the hidden triangle is kept";
    EXPECT_EQ(gNumEdges, 18u);
    EXPECT_EQ(gNumPaths, 1u);
    EXPECT_EQ(gNumMGs, 1u);
    EXPECT_EQ(gNumBones, 3u);
    EXPECT_TRUE(gVertices[2].isBoneJoint);
    EXPECT_EQ(qvx7_BoneCodeText(gVertices[2].parentBoneCode), qvx7_BoneCodeText(gVertices[6].boneCode));
    EXPECT_EQ(qvx7_BoneCodeText(gVertices[7].boneCode), qvx7_BoneCodeText(gVertices[6].boneCode));
    EXPECT_EQ(Export("b.wtf"), first);

    Model model;
    ASSERT_TRUE(qvx7_Load_Quorvex_Mdl(Path("b.wtf").c_str(), &model));
    EXPECT_EQ(model.numBones, 2u);
    EXPECT_EQ(model.numTriangles, 12u);
    EXPECT_EQ(model.numPaths, 1u);
    qvx7_FreeModelContents(&model);
}

// The level's paths and materials outlast a delete of the whole mesh: an import of the file saved
// before the delete takes those the level has as they are, and a save gives the same file again.
// Rows: what, the paths made on the cube (name, points).
TEST_F(TextModelFile, SaveDeleteOfTheWholeMeshImportAndSaveGiveTheSameFile)
{
    using Points = std::vector<std::vector<float>>;
    using Members = std::vector<int32_t>;
    const char kick[] = "1\nKick\n1\n0,30\nmorph=2,0,0.2,0,60,0,10\n";
    const struct {
        const char *what;
        std::vector<std::pair<const char *, Points>> paths;
        std::vector<std::pair<const char *, Members>> groups{};
        const char *animations = "";
    } rows[] = {
        {"no path", {}},
        {"a path", {{"rail", {{0, 0, 0}, {1, 2, 3}}}}},
        {"a path without points", {{"rail", {}}}},
        {"two paths of one name", {{"rail", {{0, 0, 0}}}, {"rail", {{0.1234567f, -5, 1e-7f}}}}},
        {"two equal paths", {{"rail", {{4, 5, 6}}}, {"rail", {{4, 5, 6}}}}},
        {"a group", {}, {{"lid", {4, 5, 6, 7}}}},
        {"a group without vertices", {}, {{"lid", {}}}},
        {"two groups of one name, the first empty", {}, {{"lid", {}}, {"lid", {0, 1}}}},
        {"two groups of one name", {}, {{"lid", {3}}, {"lid", {0, 1}}}},
        {"groups, a path and animations", {{"rail", {{1, 2, 3}}}}, {{"lid", {4, 5}}, {"base", {0}}}, kick},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeCube();
        qvx7_MeshEditorAddMaterial("Stone");
        for (uint32_t t = 0; t < 4; t++) gTriangles[t].material = 1;
        for (const auto &path : row.paths) {
            qvx7_CreatePath(path.first);
            for (const auto &p : path.second) qvx7_AppendPathPoint(&gPaths[gNumPaths - 1], p[0], p[1], p[2]);
        }
        for (const auto &group : row.groups) {
            qvx7_CreateMG(group.first);
            for (int32_t v : group.second) qvx7_AddVertexToMG(int32_t(gNumMGs - 1), v);
        }
        gMeshFileAnimations = row.animations;
        const std::string first = Export("a.wtf");
        for (int round = 0; round < 3; round++) {
            qvx7_DeleteMesh_b(true);
            ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
            ExpectMeshConsistent();
            EXPECT_EQ(gNumPaths, row.paths.size()) << "round " << round;
            EXPECT_EQ(gNumMGs, row.groups.size()) << "round " << round;
            EXPECT_EQ(Export("a.wtf"), first) << "round " << round;
        }
    }
}

// Into a level that still has vertices, an import adds each group of the file, even beside an empty
// group of the level with its name: that one is the user's, not one a delete of the whole mesh left.
TEST_F(TextModelFile, AnImportBesideVerticesAddsItsGroupsNextToTheLevels)
{
    EmptyLevel();
    MakeCube();
    qvx7_CreateMG("lid");
    qvx7_AddVertexToMG(0, 4);
    qvx7_AddVertexToMG(0, 5);
    Export("a.wtf");
    qvx7_RemoveVertexFromGroup(4, 0);
    qvx7_RemoveVertexFromGroup(5, 0);
    ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
    ASSERT_EQ(gNumMGs, 2u);
    EXPECT_EQ(gMGs[0].numVertices, 0u);
    ASSERT_EQ(gMGs[1].numVertices, 2u);
    EXPECT_STREQ(gMGs[1].name, "lid");
    EXPECT_EQ(gMGs[1].vertices[0], 12u);
    EXPECT_EQ(gMGs[1].vertices[1], 13u);
}

// Path, mesh group and material names are lines of the file: each is kept up to its first line
// break, so that the file reads back whole with the names as they were in the level (and a name given
// with a line break still finds them). Rows: what, the name given, the name kept.
TEST_F(TextModelFile, NamesReadBackAsTheLevelKeptThem)
{
    const std::string longest(300, 'n');
    const struct {
        const char *what;
        std::string given, kept;
    } rows[] = {
        {"a line read from a CR LF file", "route\r", "route"},
        {"CR LF", "route\r\n", "route"},
        {"a line feed inside", "a\nb", "a"},
        {"a carriage return inside", "a\rb", "a"},
        {"a line break first", "\nname", ""},
        {"a tab", "a\tb", "a\tb"},
        {"spaces", "  two  spaces ", "  two  spaces "},
        {"quotes and a backslash", "\"q\" 'q' \\", "\"q\" 'q' \\"},
        {"empty", "", ""},
        {"longer than the fields", longest + "\r", longest},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeCube();
        qvx7_CreatePath(row.given.c_str());
        qvx7_AppendPathPoint(&gPaths[0], 1.0f, 2.0f, 3.0f);
        qvx7_CreateMG(row.given.c_str());
        qvx7_AddVertexToMG(0, 4);
        qvx7_MeshEditorAddMaterial(row.given.c_str());
        for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = 1;
        const std::string path = row.kept.substr(0, sizeof gPaths[0].name - 1);
        const std::string group = row.kept.substr(0, sizeof gMGs[0].name - 1);
        const std::string material = row.kept.substr(0, sizeof gMaterials[0].name - 1);
        EXPECT_EQ(gPaths[0].name, path);
        EXPECT_EQ(qvx7_GetPathByName(row.given.c_str()), &gPaths[0]);
        EXPECT_EQ(qvx7_GetMGByName(row.given.c_str()), &gMGs[0]);
        EXPECT_EQ(qvx7_GetMaterialNumberByName(row.given.c_str()), 1u);
        Export("a.wtf");

        EmptyLevel();
        ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
        EXPECT_EQ(gNumTriangles, 12u);
        ASSERT_EQ(gNumPaths, 1u);
        EXPECT_EQ(gPaths[0].name, path);
        EXPECT_EQ(gPaths[0].numPoints, 1u);
        ASSERT_EQ(gNumMGs, 1u);
        EXPECT_EQ(gMGs[0].name, group);
        EXPECT_EQ(gMGs[0].numVertices, 1u);
        EXPECT_EQ(gMaterials[gTriangles[0].material].name, material);
    }
}

// A texture path comes back from its material line only as one line that does not end in a blank:
// the text model export (and the level save, which asks the same) refuses any other, whatever
// import or setter gave it to the material, and leaves the file there as it was.
TEST_F(TextModelFile, TexturePathsALineWouldNotReadBackAreNotWritten)
{
    const struct {
        const char *what, *path;
        bool written;
    } rows[] = {
        {"blanks inside and at the start", " two  words.png", true},
        {"a tab inside", "a\tb.png", true},
        {"a blank at the end", "trail.png ", false},
        {"a tab at the end", "trail.png\t", false},
        {"a line feed inside", "new\nline.png", false},
        {"a carriage return at the end", "cr.png\r", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeCube();
        remove(Path("a.wtf").c_str());  // the last row's file names a texture that is not there
        const std::string path = Path("a.wtf"), before = Export("a.wtf");
        Texture texture{};
        snprintf(texture.path, sizeof texture.path, "%s", row.path);
        gMaterials[0].textures[2] = &texture;
        gMaterials[0].textureUnitMask |= 4;
        console().clear();
        EXPECT_EQ(qvx7_Export_Quorvex_Mdl(path.c_str(), 1.0f), row.written ? 1 : 0);
        if (row.written) {
            EXPECT_NE(Read(path).find("\ntexture=3," + std::string(row.path) + "\n"), std::string::npos);
        } else {
            EXPECT_EQ(Read(path), before);
            ASSERT_FALSE(console().empty());
            EXPECT_EQ(console().back().rfind("-- Rename the texture file and set it again; not written:", 0), 0u);
        }
        gMaterials[0].textures[2] = nullptr;
        gMaterials[0].textureUnitMask = 0;
    }
}

// Vertices as other mesh files give them (a 3DS file's floats times 1/660, some of which no text
// coordinate reads back as exactly) are written so that the text reads back as itself: a save, an
// import and a save give the same bytes.
TEST_F(TextModelFile, AnyVertexSavesImportsAndSavesToTheSameText)
{
    const float f = 1.0f / 660.0f;
    for (int i = 0; i < 96; i++) qvx7_NewVertex((4.0f + i * 0.1173f) * f, i * -1.234567e-3f * f, (1000.0f + i * 37.123f) * f);
    const std::string first = Export("a.wtf");
    EmptyLevel();
    ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
    EXPECT_EQ(Export("b.wtf"), first);
}

// Every number a load reads reads back the same after a save: "%f" where it keeps the float, more
// digits where six decimals would round it away. Rows: what, a change to the rigged cube, the numbers
// that must come back, and whether an import and a save give the same text again.
TEST_F(TextModelFile, SavedNumbersReadBackAsTheSameFloats)
{
    auto material = [](const char *name) { return &gMaterials[qvx7_GetMaterialNumberByName(name)]; };
    auto bone = [](const char *name) { return qvx7_GetLevelBoneByName(name); };
    const struct {
        const char *what;
        std::function<void()> change;
        std::function<std::vector<float>()> numbers;
    } rows[] = {
        {"uv", [] { gTriangles[10].u[1] = 0.1234567f; }, [] { return std::vector<float>{gTriangles[10].u[1]}; }},
        {"uv below a millionth", [] { gTriangles[10].v[2] = 1e-7f; }, [] { return std::vector<float>{gTriangles[10].v[2]}; }},
        {"colour", [&] { material("Stone")->color[2] = 0.1234567f; },
         [&] { return std::vector<float>(material("Stone")->color, material("Stone")->color + 4); }},
        {"specular", [&] { material("Stone")->specular[0] = -2.5e-8f; },
         [&] { return std::vector<float>{material("Stone")->specular[0]}; }},
        {"shininess", [&] { material("Stone")->shininess = 0.0123456789f; },
         [&] { return std::vector<float>{material("Stone")->shininess}; }},
        {"wire", [&] { material("Stone")->wire = 1.234567f; }, [&] { return std::vector<float>{material("Stone")->wire}; }},
        {"box scale", [&] { bone("upper")->boxScale[1] = 1.2345678f; }, [&] { return std::vector<float>{bone("upper")->boxScale[1]}; }},
        {"bone angles", [&] { qvx7_SetBoneRestRotation(bone("upper"), 0.1234567f, 1e-5f, -33.3333321f); },
         [&] { return std::vector<float>(bone("upper")->restMatrix, bone("upper")->restMatrix + 16); }},
        {"path point", [] { gPaths[0].points[1].z = 0.1234567f; }, [] { return std::vector<float>{gPaths[0].points[1].z}; }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeRiggedCube();
        row.change();
        const std::vector<float> before = row.numbers();
        const std::string first = Export("a.wtf");
        EmptyLevel();
        ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
        EXPECT_EQ(row.numbers(), before) << first;
        EXPECT_EQ(Export("b.wtf"), first);
    }
}

// A number typed into the level's file by hand goes back as typed after a load and a save with no
// edit, though the import divides a place by 660 and 660 times what it made of 1 is 0.99999994 in
// float (1 went back as 0.99999994, 16 as 15.999999). Rows: what, the number typed into a vertex and
// a path point, as written back. Then a seeded sweep of places of up to six significant digits: each
// goes back as the float typed, in the writer's "%f" where that holds it; and of seven, which read
// back as the mesh number the load made and are written the same by the next save.
TEST_F(TextModelFile, NumbersTypedIntoTheFileGoBackAsTyped)
{
    const auto file = [](const std::string &place, const std::string &point) {
        return "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n#Vertices:\n1\n" + place + "," + place +
               "," + place + ",0\n#Paths:\n1\nrail\n1\n" + point + "," + point + "," + point +
               "\n#Groups:\n0\n#BoneOrientations:\n1\n0,0.000000,0.000000,0.000000/1.000000,1.000000,1.000000\n"
               "#Edges:\n0\n#Materials:\n0\n#Animations:\n0";
    };
    // The vertex line and the path point line of a written file.
    const auto lines = [](const std::string &text) {
        const size_t v = text.find("#Vertices:\n1\n") + 13, p = text.find("rail\n1\n") + 7;
        return text.substr(v, text.find('\n', v) - v) + " " + text.substr(p, text.find('\n', p) - p);
    };
    const struct {
        const char *what, *typed, *written;
    } rows[] = {
        {"one", "1", "1.000000"},
        {"sixteen", "16", "16.000000"},
        {"a half", "0.5", "0.500000"},
        {"a tenth", "-0.1", "-0.100000"},
        {"four decimals", "1234.5678", "1234.567749"},
        {"an edge of the floor", "-3300", "-3300.000000"},
        {"an exponent", "2.5e-3", "0.002500"},
        {"below a millionth", "1e-7", "1.00000001e-07"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        ImportIntoAnEmptyLevel(file(row.typed, row.typed), true);
        const std::string w = row.written;
        EXPECT_EQ(lines(Export("again.wtf")), w + "," + w + "," + w + ",0 " + w + "," + w + "," + w);
    }
    std::mt19937 random(42);
    for (int k = 0; k < 400; k++) {
        const int digits = 1 + int(random() % 7), point = int(random() % 7);
        long long whole = (long long)(random() % 10000000);
        for (int d = digits; d < 7; d++) whole /= 10;
        char typed[40];
        snprintf(typed, sizeof typed, "%s%.*f", random() % 2 ? "-" : "", point, double(whole) / std::pow(10.0, point));
        SCOPED_TRACE(typed);
        ImportIntoAnEmptyLevel(file(typed, "0"), true);
        const float mesh = gVertices[0].x;
        const std::string once = Export("again.wtf");
        std::string written;
        qvx7_AppendExactFloatC(&written, strtof(typed, nullptr));
        if (digits < 7) EXPECT_EQ(lines(once), written + "," + written + "," + written + ",0 0.000000,0.000000,0.000000");
        // At seven digits two numbers a file may hold can read as one mesh number: the load keeps
        // that number, and the file a save writes keeps it from then on.
        ImportIntoAnEmptyLevel(once, true);
        EXPECT_EQ(gVertices[0].x, mesh);
        EXPECT_EQ(Export("again.wtf"), once);
    }
}

TEST_F(TextModelFile, ATriangleNamingAMaterialBeyondTheListIsSavedWithMaterialZero)
{
    MakeCube();
    gTriangles[3].material = 7;  // as a mesh file that keeps its own material numbers leaves it
    EXPECT_NE(Export("a.wtf").find("#Materials:\n1\n"), std::string::npos) << "one material, all triangles";
    EmptyLevel();
    ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
    EXPECT_EQ(gNumTriangles, 12u) << "no triangle lost";
    for (uint32_t t = 0; t < gNumTriangles; t++)
        EXPECT_EQ(gTriangles[t].material, gTriangles[0].material) << "triangle " << t << " with the others";
}

// A box scale taken when it was set, on a bone whose vertices have since grown (the whole mesh scaled
// up): a factor its box no longer takes becomes 1, the bone's own size on that axis, in memory with a
// console line, at the bone boxes' next update or the next save, whichever comes first; so the saved
// file imports and saves to the same text.
TEST_F(TextModelFile, ABoxScaleItsBoneOutgrewIsSavedAsTheLoadTakesIt)
{
    const struct {
        const char *what;
        void (*first)();
    } rows[] = {
        {"the bone boxes' update", [] { qvx7_UpdateMeshBoneBoundingBoxes(); }},
        {"the save", [] {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeRiggedCube();
        Bone *upper = qvx7_GetLevelBoneByName("upper");
        const float wide[3] = {0.5f, 1.0e4f, 1.0e4f};
        ASSERT_TRUE(qvx7_MeshBoneTakesBoxScale(upper, wide));
        std::copy(wide, wide + 3, upper->boxScale);
        for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].x *= 1000, gVertices[i].y *= 1000, gVertices[i].z *= 1000;
        console().clear();
        row.first();
        const std::string first = Export("a.wtf");
        ASSERT_EQ(console().size(), 1u);
        EXPECT_EQ(console()[0], "-- A bone's box scale is 1 where its vertices have outgrown the box it gave: \"upper\"");
        EXPECT_EQ(upper->boxScale[0], 0.5f);
        EXPECT_EQ(upper->boxScale[1], 1.0f);
        EXPECT_EQ(upper->boxScale[2], 1.0f);
        EmptyLevel();
    ASSERT_TRUE(qvx7_Import_Quorvex_Mdl(Path("a.wtf").c_str(), 1.0f));
        upper = qvx7_GetLevelBoneByName("upper");
        EXPECT_EQ(upper->boxScale[0], 0.5f) << "a factor that narrows the box is kept";
        EXPECT_EQ(upper->boxScale[1], 1.0f);
        EXPECT_EQ(upper->boxScale[2], 1.0f);
        EXPECT_EQ(Export("b.wtf"), first);
    }
}

TEST_F(TextModelFile, OrientationsFollowTheJointsBoneNotTheRecordOrder)
{
    MakeRiggedCube();
    const std::string text = Export("a.wtf");
    // Joint vertex 2 ("lower", record 2, box scale 3) is bone 1; vertex 6 ("upper", record 1, box
    // scale 2) is bone 2.
    const size_t one = text.find("\n1,0.000000,60.0"), two = text.find("\n2,0.000000,30.0");
    ASSERT_NE(one, std::string::npos) << text.substr(text.find("#BoneOrientations:"), 200);
    ASSERT_NE(two, std::string::npos);
    EXPECT_EQ(text.compare(text.find('/', one), 27, "/3.000000,3.000000,3.000000"), 0);
    EXPECT_EQ(text.compare(text.find('/', two), 27, "/2.000000,2.000000,2.000000"), 0);
}

// Saving over a file keeps its animations, with LF line ends. They are found after the sections, by
// the counts: a path or material name reading "#Animations ..." is a name line, not their head. A list
// that does not read whole (cut short) is not copied: the file is left as it was.
// Rows: what, the path name, the material name.
TEST_F(TextModelFile, SavingOverAFileKeepsItsAnimations)
{
    const std::string animations = "2\r\nwalk\r\n1\r\n0,1\r\nset=2,0,0,0,0,0,9\r\nrest\r\n0\r\n";
    const struct {
        const char *what, *path, *material;
    } rows[] = {
        {"plain names", "route", "Stone"},
        {"a path named like the head", "#Animations path", "Stone"},
        {"a material named like the head", "route", "#Animations of the door"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EmptyLevel();
        MakeRiggedCube();
        qvx7_CopyField(gPaths[0].name, sizeof gPaths[0].name, row.path);
        qvx7_CopyField(gMaterials[1].name, sizeof gMaterials[1].name, row.material);
        std::string file = Export("a.wtf");
        std::string lf = file;
        file.replace(file.size() - 1, 1, animations);
        lf.replace(lf.size() - 1, 1, "2\nwalk\n1\n0,1\nset=2,0,0,0,0,0,9\nrest\n0\n");
        Write("a.wtf", file);
        EXPECT_EQ(Export("a.wtf"), lf);
        EXPECT_EQ(Export("a.wtf"), lf) << "a second save gives the same file";
    }
    EmptyLevel();
    MakeRiggedCube();
    std::string cut = Export("cut.wtf");
    cut.replace(cut.size() - 1, 1, "2\nwalk\n1\n0,1\nset=2,0,0,0,0,0,9\nre");
    Write("cut.wtf", cut);
    EXPECT_EQ(qvx7_Export_Quorvex_Mdl(Path("cut.wtf").c_str(), 1.0f), 0);
    EXPECT_EQ(Read(Path("cut.wtf")), cut) << "a file whose animations do not read whole is left as it was";
}

TEST_F(TextModelFile, EditorCommandsWriteAtTheirPercentScale)
{
    qvx7_NewVertex(1.0f, 0.0f, 0.0f);
    EXPECT_TRUE(qvx7_SaveMesh_sf_b(Path("a.wtf").c_str(), 200.0f));
    EXPECT_NE(Read(Path("a.wtf")).find("#Vertices:\n1\n1320.000000,0.000000,0.000000,0\n"), std::string::npos);
    qvx7_SaveMeshAsWTF_sf(Path("b.wtf").c_str(), 50.0f);
    EXPECT_NE(Read(Path("b.wtf")).find("#Vertices:\n1\n330.000000,0.000000,0.000000,0\n"), std::string::npos);
    EXPECT_FALSE(qvx7_SaveMesh_sf_b(Path("missing/a.wtf").c_str(), 100.0f));
}

// A path point keeps its place on the mesh at any scale: the import scales the points with the
// vertices and a save at a scale writes them scaled alike. At scale 1 a stored file reads as it did.
// Rows: the case, the import's scale.
TEST_F(TextModelFile, PathPointsScaleWithTheVerticesInTheImportAndTheSave)
{
    qvx7_NewVertex(1.0f, 2.0f, -3.0f);
    qvx7_CreatePath("rail");
    qvx7_AppendPathPoint(&gPaths[0], 1.0f, 2.0f, -3.0f);
    const std::string stored = Path("stored.wtf");
    ASSERT_EQ(qvx7_Export_Quorvex_Mdl(stored.c_str(), 1.0f), 1);
    const struct {
        const char *name;
        float scale;
    } rows[] = {{"as stored", 1.0f}, {"twice as large", 2.0f}, {"half as large", 0.5f}, {"a tenth", 0.1f}};
    for (const auto &row : rows) {
        EmptyLevel();
        ASSERT_EQ(qvx7_ImportModelWithAutoDetect(stored.c_str(), row.scale), 1) << row.name;
        ASSERT_EQ(gNumVertices, 1u) << row.name;
        ASSERT_EQ(gNumPaths, 1u) << row.name;
        ASSERT_EQ(gPaths[0].numPoints, 1u) << row.name;
        const MeshVertex &v = gVertices[0];
        const PathPoint &p = gPaths[0].points[0];
        EXPECT_NEAR(v.x, row.scale, 1e-5f) << row.name;
        EXPECT_NEAR(p.x, v.x, 1e-5f) << row.name;
        EXPECT_NEAR(p.y, v.y, 1e-5f) << row.name;
        EXPECT_NEAR(p.z, v.z, 1e-5f) << row.name;
        if (row.scale == 1.0f) EXPECT_TRUE(p.x == 1.0f && p.y == 2.0f && p.z == -3.0f) << row.name;

        // Saved back at the inverse scale, the file holds the level as stored.
        const std::string back = Path("back.wtf");
        ASSERT_EQ(qvx7_Export_Quorvex_Mdl(back.c_str(), 1.0f / row.scale), 1) << row.name;
        EmptyLevel();
        ASSERT_EQ(qvx7_ImportModelWithAutoDetect(back.c_str(), 1.0f), 1) << row.name;
        ASSERT_EQ(gNumPaths, 1u) << row.name;
        EXPECT_NEAR(gPaths[0].points[0].x, 1.0f, 1e-5f) << row.name;
        EXPECT_NEAR(gPaths[0].points[0].y, 2.0f, 1e-5f) << row.name;
        EXPECT_NEAR(gPaths[0].points[0].z, -3.0f, 1e-5f) << row.name;
    }
}

TEST_F(TextModelFile, FailedWriteLeavesNoFileAndReportsIt)
{
    EXPECT_EQ(qvx7_Export_Quorvex_Mdl(Path("missing/a.wtf").c_str(), 1.0f), 0);
    const std::string tooLong = Path(std::string(1100, 'x'));
    EXPECT_EQ(qvx7_Export_Quorvex_Mdl(tooLong.c_str(), 1.0f), 0);
    EXPECT_EQ(console().back().rfind("-- ERROR: Could not open file  \"" + Path("xxx"), 0), 0u);
}

// A record naming something the file does not have is skipped, and the file counts as read in part,
// so that a level save keeps it.
TEST_F(TextModelFile, ImportSkipsRecordsWithIndicesOutsideTheFileAndReadsItInPart)
{
    const std::string head = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n";
    const std::string vertices = "#Vertices:\n3\n0,0,0,0\n660,0,0,0\n0,660,0,0\n";
    const struct {
        const char *name;
        std::string body;
        uint32_t triangles, edges, groupMembers;
    } rows[] = {
        {"triangle corner past the vertices", "0\n" + vertices + "#Materials:\n1\nM\n0\n2\n0,1,2,0,0,0,0,0,0\n0,1,3,0,0,0,0,0,0\n", 1, 0, 0},
        {"negative triangle corner", "0\n" + vertices + "#Materials:\n1\nM\n0\n1\n0,-1,2,0,0,0,0,0,0\n", 0, 0, 0},
        {"edge end past the vertices", "0\n" + vertices + "#Edges:\n2\n0,1\n1,7\n", 0, 1, 0},
        {"group member past the vertices", "0\n" + vertices + "#Groups:\n1\nG\n2\n2\n3\n", 0, 0, 1},
        {"joint vertex, parent and vertex bone outside",
         "1\nb\n5,9\n#Vertices:\n2\n0,0,0,4\n660,0,0,1\n#BoneOrientations:\n1\n6,1,2,3\n", 0, 0, 0},
        // An index too large for an int is refused, not wrapped onto the record it names modulo 2^32.
        {"triangle corner 2^32 + 2", "0\n" + vertices + "#Materials:\n1\nM\n0\n2\n0,1,2,0,0,0,0,0,0\n4294967298,0,1,0,0,0,0,0,0\n", 1, 0, 0},
        {"edge end 2^32", "0\n" + vertices + "#Edges:\n2\n0,1\n4294967296,2\n", 0, 1, 0},
        {"group member -(2^32) + 1", "0\n" + vertices + "#Groups:\n1\nG\n2\n2\n-4294967295\n", 0, 0, 1},
        {"joint vertex 2^32", "1\nb\n4294967296,1\n#Vertices:\n2\n0,0,0,1\n660,0,0,1\n", 0, 0, 0},
        {"joint parent 2^32 + 1", "1\nb\n0,4294967297\n#Vertices:\n2\n0,0,0,1\n660,0,0,1\n", 0, 0, 0},
        {"vertex bone 2^32 + 1", "1\nb\n0,1\n#Vertices:\n2\n0,0,0,4294967297\n660,0,0,1\n", 0, 0, 0},
        {"vertex bone 2^65 + 1", "1\nb\n0,1\n#Vertices:\n2\n0,0,0,36893488147419103233\n660,0,0,1\n", 0, 0, 0},
        {"orientation bone 2^32 + 1",
         "1\nb\n0,1\n#Vertices:\n2\n0,0,0,1\n660,0,0,1\n#BoneOrientations:\n1\n4294967297,1,2,3\n", 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EmptyLevel();
        console().clear();
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Write("bad.wtf", head + row.body).c_str(), 1.0f), 0);
        EXPECT_TRUE(qvx7_MeshFileReadInPart(Path("bad.wtf")));
        ExpectMeshConsistent();
        EXPECT_EQ(gNumTriangles, row.triangles);
        EXPECT_EQ(gNumEdges, row.edges);
        EXPECT_EQ(gNumMGs ? gMGs[0].numVertices : 0u, row.groupMembers);
        EXPECT_EQ(console(), std::vector<std::string>{
                                 "-- Skipped records with indices outside the model file \"" + Path("bad.wtf") + "\""});
    }
}

// What was read stays in the level mesh, so the file becomes the level's mesh file all the same.
TEST_F(TextModelFile, ImportOfABrokenFileKeepsWhatWasReadAndIsRefused)
{
    const std::string file = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n"
                             "#Vertices:\n3\n0,0,0,0\n660,0,0,0\n0,660,0,0\n#Edges:\n2\n0,1\n";
    snprintf(gMeshFile, sizeof gMeshFile, "%s", "previous.wtf");
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Write("cut.wtf", file).c_str(), 1.0f), 0);
    EXPECT_EQ(std::string(gMeshFile), Path("cut.wtf"));
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_EQ(gNumEdges, 1u);
    EXPECT_EQ(console(), std::vector<std::string>{"-- The model file breaks off or is damaged \"" + Path("cut.wtf") + "\""});
}

// Line ends and damage: a file with CR LF line ends, or blank lines at its end, reads whole; any line
// out of its place (a head the import does not know, a count that does not match its lines, a line
// twice) or a number that is not finite makes the file one read in part, with a console line, and
// what came before the damage stays. Rows: what, the change to the saved rigged cube, read whole.
TEST_F(TextModelFile, ImportTellsAWholeFileFromADamagedOne)
{
    MakeRiggedCube();
    const std::string good = Export("good.wtf");
    const auto replace = [](std::string text, const std::string &from, const std::string &to) {
        const size_t at = text.find(from);
        return at == std::string::npos ? std::string("not found: ") + from : text.replace(at, from.size(), to);
    };
    const auto lineAfter = [&good](const std::string &head) {
        const size_t at = good.find(head) + head.size();
        return good.substr(at, good.find('\n', at) + 1 - at);
    };
    // A zero byte and more text at the end of the line linesOn lines after the head.
    const auto zeroEnding = [&good](const std::string &head, int linesOn) {
        size_t at = good.find(head);
        if (at == std::string::npos) return "not found: " + head;
        at += head.size();
        for (int k = 0; k < linesOn; k++) at = good.find('\n', at) + 1;
        std::string text = good;
        return text.insert(good.find('\n', at), std::string("\0 and more", 10));
    };
    const struct {
        const char *what;
        std::string text;
        bool whole;
    } rows[] = {
        {"as saved", good, true},
        {"CR LF line ends", WithCRLF(good), true},
        {"no writer's tag, no animations, blank lines at the end",
         replace(replace(good, "#Animations:\n0", "\n \n"), good.substr(good.find("skip="), 13), ""), true},
        {"the writer's tag and no animations", replace(good, "#Animations:\n0", ""), false},
        {"a cut animation list", replace(good, "#Animations:\n0", "#Animations:\n1\nwave\n2\n"), false},
        {"an unknown section head", replace(good, "#Materials:", "#Materials;"), false},
        {"a vertex count one too small", replace(good, "#Vertices:\n8\n", "#Vertices:\n7\n"), false},
        {"an edge count one too small", replace(good, "#Edges:\n18\n", "#Edges:\n17\n"), false},
        {"an edge line twice", replace(good, "#Edges:\n18\n", "#Edges:\n18\n" + lineAfter("#Edges:\n18\n")), false},
        {"a vertex line twice", replace(good, "#Vertices:\n8\n", "#Vertices:\n8\n" + lineAfter("#Vertices:\n8\n")), false},
        {"a count line with more on it", replace(good, "#Edges:\n18\n", "#Edges:\n18 edges\n"), false},
        {"CR LF and a count one too small", WithCRLF(replace(good, "#Edges:\n18\n", "#Edges:\n17\n")), false},
        {"a coordinate not a number", replace(good, "#Vertices:\n8\n0.000000", "#Vertices:\n8\nnan"), false},
        {"an infinite texture coordinate", replace(good, ",0.500000,", ",inf,"), false},
        {"a zero byte in the author line", zeroEnding("#Author: ", 0), false},
        {"a zero byte after a vertex's numbers", zeroEnding("#Vertices:\n", 1), false},
        {"a zero byte in a group name", zeroEnding("#Groups:\n", 1), false},
        {"a zero byte in a material name", zeroEnding("#Materials:\n", 1), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = ImportIntoAnEmptyLevel(row.text, row.whole);
        if (row.whole) {
            EXPECT_TRUE(gMeshFilesReadInPart.empty());
            EXPECT_TRUE(console().empty());
            EXPECT_EQ(gNumTriangles, 12u);
            EXPECT_EQ(gNumEdges, 18u);
            EXPECT_EQ(Export("again.wtf"), good);
        } else {
            EXPECT_EQ(gMeshFilesReadInPart, std::vector<std::string>{path});
            EXPECT_EQ(console(), std::vector<std::string>{"-- The model file breaks off or is damaged \"" + path + "\""});
        }
    }
}

// A file the writer wrote, cut short anywhere (inside a number, at a line end, between sections,
// inside the animations), is one read in part: a cut number still reads as a number, and a cut
// between sections would otherwise read as a file without the sections after it.
TEST_F(TextModelFile, EveryCutOfAWrittenFileReadsInPart)
{
    MakeRiggedCube();
    const std::string good = Export("good.wtf");
    for (const std::string &whole : {good, WithCRLF(good)}) {
        for (size_t n = 0; n < whole.size(); n++) {
            EmptyLevel();
            const std::string path = Write("cut.wtf", whole.substr(0, n));
            EXPECT_FALSE(qvx7_Import_Quorvex_Mdl(path.c_str(), 1.0f)) << "cut after " << n << " bytes";
            ExpectMeshConsistent();
        }
        EmptyLevel();
        EXPECT_TRUE(qvx7_Import_Quorvex_Mdl(Write("whole.wtf", whole).c_str(), 1.0f));
    }
}

// A zero byte put anywhere into a file the writer wrote makes it one read in part: the parser's line
// ends there, so what follows it on its line is not read.
TEST_F(TextModelFile, AZeroByteAnywhereReadsInPart)
{
    MakeRiggedCube();
    const std::string good = Export("good.wtf");
    for (size_t n = 0; n <= good.size(); n++) {
        EmptyLevel();
        std::string damaged = good;
        damaged.insert(n, 1, '\0');
        EXPECT_FALSE(qvx7_Import_Quorvex_Mdl(Write("zero.wtf", damaged).c_str(), 1.0f)) << "a zero byte at " << n;
        ExpectMeshConsistent();
    }
}

// Any whole number of a written file, shifted by 2^32 (which a wrapping read would take back), makes
// the file one read in part: an index, a count or a material integer alike.
TEST_F(TextModelFile, EveryWholeNumberPast32BitsReadsInPart)
{
    MakeRiggedCube();
    const std::string good = Export("good.wtf");
    // After the head's texts (the writer's notes tag is not a number the reader reads) up to the animations.
    const std::string body = good.substr(0, good.find("#Animations:"));
    int shifted = 0;
    for (size_t at = body.find("#PNG:"); at < body.size(); at++) {
        const bool starts = std::isdigit((unsigned char)body[at]) && (at == 0 || strchr(",\n=", body[at - 1]));
        if (!starts) continue;
        size_t end = at;
        while (end < body.size() && std::isdigit((unsigned char)body[end])) end++;
        if (end < body.size() && !strchr(",\n", body[end])) continue;  // a real number, or a name
        std::string text = good;
        text.replace(at, end - at, std::to_string(std::stoull(good.substr(at, end - at)) + (1ull << 32)));
        SCOPED_TRACE(text.substr(good.rfind('\n', at) + 1, 40));
        EmptyLevel();
        EXPECT_FALSE(qvx7_Import_Quorvex_Mdl(Write("shifted.wtf", text).c_str(), 1.0f));
        ExpectMeshConsistent();
        shifted++;
    }
    EXPECT_GT(shifted, 100);
}

// The level mesh keeps the author, date and notes of a file and the writer writes them back; anything
// else it does not keep makes the file one read in part, with a console line, and the rest is read
// on. Rows: what, the change to the saved rigged cube, read whole, the author and notes kept.
TEST_F(TextModelFile, ImportCountsWhatTheLevelMeshDoesNotKeep)
{
    MakeRiggedCube();
    const std::string good = Export("good.wtf");
    const auto replace = [](std::string text, const std::string &from, const std::string &to) {
        const size_t at = text.find(from);
        return at == std::string::npos ? std::string("not found: ") + from : text.replace(at, from.size(), to);
    };
    // The first line after `head` with `more` at its end.
    const auto moreOnLine = [&good, &replace](const std::string &head, const std::string &more) {
        const size_t at = good.find(head) + head.size();
        const std::string line = good.substr(at, good.find('\n', at) - at);
        return replace(good, head + line + "\n", head + line + more + "\n");
    };
    // The third bone line of the orientations (bone 2, "upper", over two vertices) with another box scale.
    const auto boxScale = [&good](const std::string &scale) {
        const std::string head = "#BoneOrientations:\n3\n";
        const size_t second = good.find('\n', good.find(head) + head.size()) + 1;
        const size_t line = good.find('\n', second) + 1;
        const size_t slash = good.find('/', line), end = good.find('\n', line);
        return std::string(good).replace(slash + 1, end - slash - 1, scale);
    };
    // The first line after `head` with its first number in hexadecimal digits, which the format does
    // not write (other readers take "0x10" as 0 or as no number).
    const auto hexadecimal = [&good](const std::string &head) {
        const size_t at = good.find(head) + head.size();
        return std::string(good).replace(at, good.find(',', at) - at, "0x10");
    };
    const size_t notesAt = good.find("#Notes: ");
    const std::string notesLine = good.substr(notesAt, good.find('\n', notesAt) + 1 - notesAt);
    const std::string texts = "#Author: Ann\n#Date: 2026-12-14\n";
    const struct {
        const char *what;
        std::string text;
        bool whole;
        std::string author{}, notes{};
        std::vector<std::string> notFound{};  // textures that do not load, each with its console line
    } rows[] = {
        {"an author, a date and notes after the skip tag",
         replace(replace(good, "#Author: \n#Date: \n", texts), "\n#PNG:", "\ntwo lines\nof notes\n#PNG:"), true, "Ann",
         "two lines\nof notes"},
        {"notes as the shipped models have them", replace(good, notesLine, "#Notes: a wooden box\n"), true, "", "a wooden box"},
        // Only the writer's own tag is taken off the notes: a user's note that begins like it stays whole.
        {"a note beginning with skip=", replace(good, notesLine, "#Notes: skip=me\n"), true, "", "skip=me"},
        {"a note of skip= and a short number", replace(good, notesLine, "#Notes: skip=12\n"), true, "", "skip=12"},
        {"the writer's tag, then a note beginning with skip=", replace(good, notesLine, notesLine + "skip=me\n"), true, "",
         "skip=me"},
        {"the same with CR LF line ends", WithCRLF(replace(good, notesLine, notesLine + "skip=me\n")), true, "", "skip=me"},
        {"a note of the writer's tag twice", replace(good, notesLine, notesLine + "skip=12xxxxxx\n"), true, "", "skip=12xxxxxx"},
        {"a note of skip= and eight digits", replace(good, notesLine, "#Notes: skip=12345678\n"), true, "", "skip=12345678"},
        {"a cache flag of 1", replace(good, "Quorvex Mdl\n0\n", "Quorvex Mdl\n1\n"), true, "", ""},
        {"other text for the cache flag", replace(good, "Quorvex Mdl\n0\n", "Quorvex Mdl\nzero\n"), false},
        {"an author line without its head", replace(good, "#Author: ", "Author: "), false},
        {"an embedded image", replace(good, "#PNG: 0\n\n", "#PNG: 3\nabc\n"), false},
        {"an unknown material setting", replace(good, "\n11\nsmooth=", "\n12\nglow=1\nsmooth="), false},
        {"a setting line without =", replace(good, "\n11\nsmooth=", "\n12\nglow\nsmooth="), false},
        {"a texture unit past 8", replace(good, "\n11\nsmooth=", "\n12\ntexture=9,a.png\nsmooth="), false},
        {"text after a colour", moreOnLine("\ndiffuse=", " junk"), false},
        {"a colour with blanks between its numbers", replace(good, "\ndiffuse=0.800000,0.800000,0.800000,1.000000\n", "\ndiffuse=1 0 0 1\n"), false},
        {"a colour's last number infinite", moreOnLine("\nspecular=0.000000,0.000000,0.000000,", "e99"), false},
        {"a number followed by letters", moreOnLine("\nshininess=", "abc"), false},
        {"an integer followed by letters", replace(good, "depth=1\n", "depth=1x\n"), false},
        {"a depth past its byte", replace(good, "depth=1\n", "depth=257\n"), false},
        {"lux neither true nor false", replace(good, "lux=false\n", "lux=no\n"), false},
        {"a colour named twice", replace(good, "\n11\nsmooth=", "\n12\ndiffuse=1,0,0,1\nsmooth="), false},
        {"a texture unit named twice", replace(good, "\n11\nsmooth=", "\n13\ntexture=2,a.png\ntexture=2,b.png\nsmooth="), false,
         "", "", {"a.png", "b.png"}},
        {"a colour of three numbers", replace(good, ",0.800000,1.000000\n", ",0.800000\n"), true, "", ""},
        {"a material name too long for its record", replace(good, "\nStone\n", "\n" + std::string(80, 's') + "\n"), false},
        {"a fifth field on a vertex line", moreOnLine("#Vertices:\n8\n", ",7"), false},
        {"text after a bone's joint line", moreOnLine("upper\n", " joint"), false},
        {"text after an edge line", moreOnLine("#Edges:\n18\n", " x"), false},
        {"a tenth field on a triangle line", moreOnLine("depth=1\n8\n", ",0.5"), false},
        {"text after a path point", moreOnLine("route\n2\n", ";"), false},
        {"a vertex coordinate in hexadecimal digits", hexadecimal("#Vertices:\n8\n"), false},
        {"a path point in hexadecimal digits", hexadecimal("route\n2\n"), false},
        {"a fourth box scale", moreOnLine("#BoneOrientations:\n3\n", ",1"), false},
        // A box scale is held as the editor's command holds it: the box stays within the widest body.
        {"a box scale below 1", boxScale("0.5,0.25,1"), true, "", ""},
        {"a box scale wider than the widest body", boxScale("1e30,1e30,1e30"), false},
        {"a box scale of -3e38 on one axis", boxScale("1,1,-3e38"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const std::string path = ImportIntoAnEmptyLevel(row.text, row.whole);
        EXPECT_EQ(gNumTriangles, 12u);
        EXPECT_EQ(gNumEdges, 18u);
        if (!row.whole) {
            EXPECT_EQ(gMeshFilesReadInPart, std::vector<std::string>{path});
            std::vector<std::string> said;
            for (const std::string &texture : row.notFound) said.push_back("-- ERROR: Could not open file  \"" + Path(texture) + "\"");
            said.push_back("-- The level mesh does not keep all of the model file \"" + path + "\"");
            EXPECT_EQ(console(), said);
            continue;
        }
        EXPECT_TRUE(console().empty());
        // Written back, the texts read back as they were, and the next save writes the same text.
        for (int pass = 0; pass < 2; pass++) {
            EXPECT_EQ(gMeshFileTexts.author, row.author);
            EXPECT_EQ(gMeshFileTexts.notes, row.notes);
            Export("again.wtf");
            EmptyLevel();
            EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Path("again.wtf").c_str(), 1.0f), 1);
        }
        const std::string again = Read(Path("again.wtf"));
        EXPECT_EQ(Export("third.wtf"), again);
    }

    // A file by another author appended to the level mesh: its texts have no place.
    Write("ann.wtf", replace(good, "#Author: ", "#Author: Ann"));
    Write("bob.wtf", replace(good, "#Author: ", "#Author: Bob"));
    EmptyLevel();
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Path("ann.wtf").c_str(), 1.0f), 1);
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Path("ann.wtf").c_str(), 1.0f), 1);
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Path("bob.wtf").c_str(), 1.0f), 0);
    EXPECT_EQ(gMeshFileTexts.author, "Ann");
}

// The writer fills the tag's eight places with digits only where the "#Materials:" line lies past ten
// million bytes: such a tag is the writer's where its digits give that line, and a user's note of
// skip= and a number everywhere else. Rows: what, the notes, the length taken off them.
TEST(TextModelNotes, EightDigitsAreTheWritersTagOnlyWhereTheyGiveTheMaterialsLine)
{
    std::string text = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: skip=12345678\n#PNG: 0\n\n#Bones:\n0\n";
    text.append(12345678 - text.size(), '\n');
    text += "#Materials:\n0\n#Animations:\n0";
    const struct {
        const char *what, *notes;
        size_t taken;
    } rows[] = {
        {"the offset of the materials line", "skip=12345678\nnote", 14},
        {"the same with CR LF", "skip=12345678\r\nnote", 15},
        {"one byte short of it", "skip=12345677\nnote", 0},
        {"inside the materials head", "skip=12345679\nnote", 0},
        {"digits padded with x's, wherever the line lies", "skip=1234567x\nnote", 14},
        {"x's alone", "skip=xxxxxxxx\nnote", 14},
    };
    for (const auto &row : rows) EXPECT_EQ(qvx7_WritersNotesTagLength(row.notes, text), row.taken) << row.what;
    EXPECT_EQ(qvx7_WritersNotesTagLength("skip=12345678\n", "#Materials:\n"), 0u) << "past the end of the text";
}

// Every text model file shipped in Data/ reads whole.
TEST_F(TextModelFile, EveryShippedTextModelFileReadsWhole)
{
    const char *app = getenv("QVX7_APP_DIR");
    ASSERT_NE(app, nullptr);
    FILE *list = popen(("find '" + std::string(app) + "/Data' -name '*.wtf' | sort").c_str(), "r");
    ASSERT_NE(list, nullptr);
    char line[4096];
    int files = 0;
    while (fgets(line, sizeof line, list)) {
        std::string path(line);
        path.pop_back();
        SCOPED_TRACE(path);
        EmptyLevel();
        console().clear();
        EXPECT_EQ(qvx7_Import_Quorvex_Mdl(path.c_str(), 1.0f), true);
        EXPECT_TRUE(console().empty());
        files++;
    }
    pclose(list);
    EXPECT_GT(files, 0);
}
