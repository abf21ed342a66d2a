// Tests of the mesh import: recognising a file's kind, the import's result and what it records, and
// the mesh file commands.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mesh/mesh_uv.h"
#include "mesh_file_fixture.h"
#include "meshfiles/mesh_import.h"

// Each row gives a header and a path with the kind expected: the leading bytes decide first, so a
// 3DS header named .obj is 3DS, and the name's ending counts only when the bytes match nothing,
// only as lower-case ".obj", and only when the path is longer than the ending.
TEST(MeshFileKinds, FirstBytesComeBeforeTheNameEnding)
{
    using K = MeshFileKind;
    // The header is a std::string built with an explicit length so that zero bytes inside it, as
    // in "FORM\0\0\0\x10", survive into the call.
    const struct {
        const char *name;
        std::string header;
        const char *path;
        K kind;
    } rows[] = {
        {"LWO2", std::string("FORM\0\0\0\x10LWO2", 12), "a.lwo", K::kLightwave},
        {"older LWOB", std::string("FORM\0\0\0\x10LWOB", 12), "a.lwo", K::kLightwave},
        {"another FORM with LWO at byte 8", std::string("FORM1234LWOZ", 12), "a", K::kLightwave},
        {"text model named .obj", "Quorvex Mdl\n", "a.obj", K::kTextModel},
        {"Coalesce", "Coalesce 1.0", "a", K::kCoalesce},
        {"meshwork", "Mesh\t1\t1\n", "a", K::kMeshwork},
        {"3DS named .obj", "MM\x10\0\0\0", "a.obj", K::k3DS},
        {"one M named .obj", "M", "a.obj", K::kObj},
        {"empty named .obj", "", "a.obj", K::kObj},
        {"zero byte inside Coalesce", std::string("Coal\0sce", 8), "a", K::kUnknown},
        {"upper-case OBJ", "v 1 2 3\n", "a.OBJ", K::kUnknown},
        {"path shorter than the ending", "v", "obj", K::kUnknown},
        {"PNG", "\x89PNG\r\n\x1a\n", "a.png", K::kUnknown},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // The size comes from the string, not strlen, so embedded zeros reach the recogniser and
        // the empty header arrives as length 0.
        EXPECT_EQ(qvx7_RecogniseMeshFile(reinterpret_cast<const unsigned char *>(row.header.data()),
                                         (unsigned)row.header.size(), row.path),
                  row.kind);
    }
}

class MeshImport : public MeshFileTest {
  protected:
    // A substring search, so "t.obj" also matches any listed path merely ending in it; the list is
    // released with free once searched.
    static bool Listed(const char *path)
    {
        char *list = qvx7_GetLoadedFilesList__s();
        bool found = strstr(list, path) != nullptr;
        free(list);
        return found;
    }
    // Three vertices at 0 and 660 and one texture coordinate shared by every corner of the file's
    // single face.
    static const char kTriangle[];
};

const char MeshImport::kTriangle[] = "v 0 0 0\nv 660 0 0\nv 0 660 0\nvt 0.25 0.5\nf 1/1 2/1 3/1\n";

TEST_F(MeshImport, AcceptedFileSetsMeshFileListsItAndCopiesCornerCoordinatesToVertices)
{
    const std::string path = Write("t.obj", kTriangle);
    ASSERT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), 1);
    EXPECT_EQ(std::string(gMeshFile), path);
    EXPECT_TRUE(Listed("t.obj"));
    EXPECT_FLOAT_EQ(gVertices[0].u, 0.25f);
    EXPECT_FLOAT_EQ(gVertices[0].v, 0.5f);
    // The import does not clear the mesh first, so a second read of the same file adds its 3
    // vertices and 1 triangle again: 6 and 2.
    ASSERT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), 1);  // a second import appends again
    EXPECT_EQ(gNumVertices, 6u);
    EXPECT_EQ(gNumTriangles, 2u);
}

// Each file not read is named on the console once, with the reason.
TEST_F(MeshImport, FilesNotReadLeaveMeshFileAndTheListAlone)
{
    const struct {
        const char *name;
        std::string path, reason;
    } rows[] = {
        {"missing", Path("missing.obj"), "Could not open file"},
        {"unknown kind", Write("picture.png", "\x89PNG\r\n\x1a\n"), "Not a mesh file"},
        {"text model file that breaks off", Write("level.wtf", "Quorvex Mdl\n"), "breaks off"},
        {"damaged 3DS", Write("cut.3ds", std::string("MM\xff\0\0\0", 6)), "damaged"},
        {"3DS without editor data", Write("bare.3ds", std::string("MM\x06\0\0\0", 6)), "damaged"},
        {"empty OBJ", Write("empty.obj", ""), "empty"},
        {"UTF-16 OBJ: no vertex", Write("wide.obj", std::string("\xff\xfev\0 \0\x31\0 \0\x32\0 \0\x33\0\n\0", 18)), "damaged"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // gMeshFile is set to a known name before each row so that the checks below can show a
        // refused file left it unchanged.
        snprintf(gMeshFile, sizeof gMeshFile, "%s", "previous.wtf");
        console().clear();
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(row.path.c_str(), 1.0f), 0);
        EXPECT_STREQ(gMeshFile, "previous.wtf");
        // Paths from Write and Path begin with routePath; skipping its length gives the name as
        // the loaded-files list would hold it.
        EXPECT_FALSE(Listed(row.path.c_str() + strlen(routePath)));
        ASSERT_EQ(console().size(), 1u);
        EXPECT_NE(console()[0].find(row.reason), std::string::npos) << console()[0];
        // The console line quotes the full path the import was given.
        EXPECT_NE(console()[0].find("\"" + row.path + "\""), std::string::npos) << console()[0];
    }
}

// A file that changed the level mesh becomes its mesh file whatever the answer, so that the level
// save keeps what was imported; the answer says whether the file was read whole.
TEST_F(MeshImport, FilesThatChangedTheMeshBecomeTheMeshFile)
{
    const struct {
        const char *name;
        std::string text;
        int answer;
        uint32_t triangles;
        // Also sets how many console lines the row expects: one with a reason, none without.
        const char *reason;  // of the console line, null for none
    } rows[] = {
        {"read whole", kTriangle, 1, 1, nullptr},
        {"a face naming a vertex the file lacks", std::string(kTriangle) + "f 1 2 9\n", 0, 1, "damaged"},
        {"vertices only", "v 0 0 0\nv 1 0 0\n", 1, 0, "No triangle"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        // Emptied per row so the triangle count is this row's alone: "f 1 2 9" skips only its own
        // face, leaving kTriangle's 1 triangle.
        Empty();
        console().clear();
        snprintf(gMeshFile, sizeof gMeshFile, "%s", "previous.wtf");
        const std::string path = Write("t.obj", row.text);
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), row.answer);
        EXPECT_EQ(gNumTriangles, row.triangles);
        EXPECT_EQ(std::string(gMeshFile), path);
        EXPECT_TRUE(Listed("t.obj"));
        ASSERT_EQ(console().size(), row.reason ? 1u : 0u);
        if (row.reason) {
            EXPECT_NE(console()[0].find(row.reason), std::string::npos) << console()[0];
        }
    }
}

TEST_F(MeshImport, OutsideTheApplicationFolderIsRefusedWithTheDialog)
{
    const std::string path = Write("t.obj", kTriangle);
    // With routePath pointing elsewhere, the written file lies outside the application folder, so
    // the load adds no vertex.
    snprintf(routePath, sizeof routePath, "%s", "/some/other/folder/");
    EXPECT_FALSE(qvx7_LoadMesh_sf_b(path.c_str(), 100));
    EXPECT_EQ(console().back(), "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder.");
    EXPECT_EQ(gNumVertices, 0u);
}

TEST_F(MeshImport, CommandsTakeTheScaleInPercent)
{
    ASSERT_TRUE(qvx7_LoadMesh_sf_b(Write("t.obj", kTriangle).c_str(), 50));
    // At 50 percent the vertex written as 660 ends up at x 0.5.
    EXPECT_FLOAT_EQ(gVertices[1].x, 0.5f);

    qvx7_SaveMeshAsOBJ_sf(Path("out.obj").c_str(), 200);
    // Saved at 200 percent, x 0.5 goes out as 660 again.
    EXPECT_NE(Read(Path("out.obj")).find("v 660.000000 0.000000 0.000000\n"), std::string::npos);
    qvx7_SaveMeshAs3DS_sf(Path("out.3ds").c_str(), 200);
    Empty();
    // Written at 200 and read at 50, the 3DS file brings x back to 0.5 as well.
    ASSERT_TRUE(qvx7_LoadMesh_sf_b(Path("out.3ds").c_str(), 50));
    EXPECT_FLOAT_EQ(gVertices[1].x, 0.5f);
}

TEST(MeshUV, CornerCoordinatesGoToTheirVerticesLastTriangleWinning)
{
    ResetMesh();
    // Four vertices, and two triangles that share vertices 1 and 2.
    for (int i = 0; i < 4; i++) qvx7_NewVertex((float)i, 0, 0);
    qvx7_NewTriangle(0, 1, 2);
    qvx7_NewTriangle(2, 1, 3);
    gTriangles[0].u[1] = 0.1f;
    // Triangle 1 comes after triangle 0, so its 0.7 for vertex 1 replaces triangle 0's 0.1.
    gTriangles[1].u[1] = 0.7f;  // vertex 1 again
    gTriangles[1].v[2] = 0.3f;
    // 99 is past the four vertices, so that corner writes nothing rather than reaching outside
    // gVertices.
    gTriangles[0].vertices[0] = 99;  // a corner naming no vertex is passed over
    qvx7_ApplyTriangleUVCoordsToVertices();
    EXPECT_FLOAT_EQ(gVertices[1].u, 0.7f);
    EXPECT_FLOAT_EQ(gVertices[3].v, 0.3f);
    // A plain TEST has no fixture teardown, so the mesh globals are reset here for the tests that
    // follow.
    qvx7_ResetMeshGlobals();
}
