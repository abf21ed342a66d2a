// Numbers that are not finite: no mesh writer writes one (it fails and says so), and the mesh import
// refuses a scale or a file that would put one, or a place or texture coordinate beyond 1000000, into
// the level mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_uv.h"
#include "mesh/paths.h"
#include "mesh_file_fixture.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"

class MeshFileNumbers : public MeshFileTest {};

// Rows: what, the scale, what is done to a unit cube first, and whether the OBJ writer (no paths or
// bones) and the 3DS writer (no texture coordinates either) have a finite file to write all the same.
TEST_F(MeshFileNumbers, NoWriterWritesANumberThatIsNotFinite)
{
    const struct {
        const char *what;
        float scale;
        std::function<void()> change;
        bool objWrites, threeDSWrites;
    } rows[] = {
        {"scale infinite (as 1e39 or 1e300 given)", INFINITY, [] {}, false, false},
        {"scale minus infinity", -INFINITY, [] {}, false, false},
        {"scale not a number (0/0)", NAN, [] {}, false, false},
        {"scale taking coordinates past the float range", 1e37f, [] {}, false, false},
        {"a coordinate past the range once times 660", 1.0f, [] { gVertices[3].x = 1e38f; }, false, false},
        {"a coordinate not a number", 1.0f, [] { gVertices[5].y = NAN; }, false, false},
        {"a texture coordinate infinite", 1.0f, [] { gTriangles[2].v[1] = INFINITY; }, false, false},
        {"a path point not a number", 1.0f,
         [] {
             qvx7_CreatePath("p");
             qvx7_AppendPathPoint(&gPaths[0], 1.0f, NAN, 0.0f);
         }, true, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        for (const char *name : {"a.wtf", "b.wtf", "c.obj", "c.mtl", "d.3ds"}) remove(Path(name).c_str());
        Empty();
        MakeCube();
        row.change();
        console().clear();
        snprintf(gMeshFile, sizeof gMeshFile, "%s", "level.wtf");
        EXPECT_EQ(qvx7_Export_Quorvex_Mdl(Path("a.wtf").c_str(), row.scale), 0);
        EXPECT_EQ(std::string(gMeshFile), "level.wtf") << "a failed save leaves the level's mesh file";
        EXPECT_FALSE(qvx7_SaveMesh_sf_b(Path("b.wtf").c_str(), row.scale * 100.0f));
        EXPECT_EQ(qvx7_TextModelFileText(row.scale, ""), "") << "as the level save writes it";
        qvx7_ExportToWavefrontOBJ(Path("c.obj").c_str(), row.scale);
        qvx7_ExportMeshTo3DS(Path("d.3ds").c_str(), row.scale);
        for (const char *name : {"a.wtf", "b.wtf"}) EXPECT_EQ(Read(Path(name)), "") << name;
        EXPECT_EQ(Read(Path("c.obj")).empty(), !row.objWrites);
        EXPECT_EQ(Read(Path("d.3ds")).empty(), !row.threeDSWrites);
        const std::string written = Read(Path("c.obj")) + Read(Path("c.mtl"));
        EXPECT_EQ(written.find("nan"), std::string::npos);
        EXPECT_EQ(written.find("inf"), std::string::npos);
        const std::string notWritten = "-- Not written: at this scale a number of the mesh would not be finite: \"";
        EXPECT_EQ(console().size(), 4u - row.objWrites - row.threeDSWrites);
        for (const std::string &line : console()) EXPECT_EQ(line.rfind(notWritten, 0), 0u) << line;
    }
}

// Rows: what, the scale, what is done to a unit cube first, and which writers write: no writer writes
// a file its import at 100 % refuses (a place or texture coordinate beyond 1000000), and what they do
// write reads back.
TEST_F(MeshFileNumbers, NoWriterWritesANumberItsImportRefuses)
{
    const struct {
        const char *what;
        float scale;
        std::function<void()> change;
        bool textWrites, objWrites, threeDSWrites;
    } rows[] = {
        {"scale 1e7 takes the cube 1e7 out", 1e7f, [] {}, false, false, false},
        {"scale -1e7", -1e7f, [] {}, false, false, false},
        {"scale 1e6 takes it to the limit itself", 1e6f, [] {}, true, true, true},
        {"a texture coordinate 2e6", 1.0f, [] { gTriangles[4].u[2] = 2e6f; }, false, false, false},
        {"a path point 2e6 out", 1.0f,
         [] {
             qvx7_CreatePath("p");
             qvx7_AppendPathPoint(&gPaths[0], 2e6f, 0.0f, 0.0f);
         }, false, true, true},
    };
    const std::string beyond = "-- Not written: at this scale a number of the mesh would be beyond 1000000, which the import "
                               "refuses: \"";
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        const struct {
            const char *name;
            bool writes;
        } files[] = {{"a.wtf", row.textWrites}, {"c.obj", row.objWrites}, {"d.3ds", row.threeDSWrites}};
        for (const char *name : {"a.wtf", "c.obj", "c.mtl", "d.3ds"}) remove(Path(name).c_str());
        Empty();
        MakeCube();
        row.change();
        console().clear();
        qvx7_SaveMesh_sf_b(Path("a.wtf").c_str(), row.scale * 100.0f);
        qvx7_ExportToWavefrontOBJ(Path("c.obj").c_str(), row.scale);
        qvx7_ExportMeshTo3DS(Path("d.3ds").c_str(), row.scale);
        std::vector<std::string> refused;
        for (const auto &file : files)
            if (!file.writes) refused.push_back(beyond + Path(file.name) + "\"");
        EXPECT_EQ(console(), refused);
        for (const auto &file : files) {
            SCOPED_TRACE(file.name);
            EXPECT_EQ(!Read(Path(file.name)).empty(), file.writes);
            if (!file.writes) continue;
            Empty();
            EXPECT_TRUE(qvx7_LoadMesh_sf_b(Path(file.name).c_str(), 100.0f));
            EXPECT_EQ(gNumVertices, 8u);
        }
    }
}

// The sizes the planar texture mapping would match to the whole mesh, as a script reads them.
static std::string MatchingUVSizes()
{
    SelectAll();
    char *text = qvx7_GetMatchingUVSizesForMesh_fb3f_2f(0, false, 0, 0, 0);
    const std::string sizes = text;
    free(text);
    return sizes;
}

// A triangle with one corner at x in the file; a file's units are the engine's times 660.
static std::string ObjTriangleAt(const char *x) { return std::string("v 0 0 0\nv ") + x + " 0 0\nv 0 1 0\nf 1 2 3\n"; }

// Rows: what, the file, the scale in percent. Nothing is imported, the level keeps its mesh file and
// what is read of its mesh, and a console line says why.
TEST_F(MeshFileNumbers, ImportRefusesWhatWouldPutANumberThatIsNotFiniteOrFarOutIntoTheLevel)
{
    const std::string model = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n"
                              "#Vertices:\n3\n0,0,0,0\n1e38,0,0,0\n0,660,0,0\n#Groups:\n1\nG\n1\n2\n#Edges:\n1\n0,1\n"
                              "#Materials:\n1\nM\n0\n1\n0,1,2,0,0,0,0,0,0\n";
    const std::string obj = "v 0 0 0\nv 3e38 0 0\nv 0 1 0\nf 1 2 3\n";
    const char *notFinite = "-- A mesh file cannot be imported at a scale that is not finite:";
    const char *refused = "-- The mesh file holds numbers that are not finite or are beyond 1000000 at this scale; nothing "
                          "was imported:";
    const struct {
        const char *what, *name;
        std::string text;
        float percent;
        const char *why;
    } rows[] = {
        {"infinite scale", "a.wtf", model, INFINITY, notFinite},
        {"scale not a number", "a.wtf", model, NAN, notFinite},
        {"a text model scaled past the float range", "a.wtf", model, 1e6f, refused},
        {"an OBJ file scaled past the float range", "b.obj", obj, 1000.0f, refused},
        {"an OBJ texture coordinate not a number", "c.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan 0\nf 1/1 2/1 3/1\n", 100.0f,
         refused},
        {"an OBJ place of the word inf", "h.obj", ObjTriangleAt("-Infinity"), 100.0f, refused},
        {"a unit triangle at 3e38 %", "d.obj", ObjTriangleAt("1"), 3e38f, refused},
        {"a place 2e6 out", "e.obj", ObjTriangleAt("1.32e9"), 100.0f, refused},
        {"a place -150000 at 1000 %", "f.obj", ObjTriangleAt("-9.9e7"), 1000.0f, refused},
        {"a text model coordinate 1e38 at 1 %", "a.wtf", model, 1.0f, refused},
        {"an OBJ texture coordinate 2e6", "g.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 -2e6\nf 1/1 2/1 3/1\n", 100.0f,
         refused},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Empty();
        MakeCube();
        const std::string sizes = MatchingUVSizes();
        snprintf(gMeshFile, sizeof gMeshFile, "%s", "level.wtf");
        console().clear();
        const std::string path = Write(row.name, row.text);
        EXPECT_FALSE(qvx7_LoadMesh_sf_b(path.c_str(), row.percent));
        EXPECT_EQ(gNumVertices, 8u);
        EXPECT_EQ(gNumTriangles, 12u);
        EXPECT_EQ(gNumEdges, 18u);
        EXPECT_EQ(gNumMGs, 0u);
        for (uint32_t v = 0; v < gNumVertices; v++) EXPECT_TRUE(std::isfinite(gVertices[v].x)) << v;
        EXPECT_EQ(MatchingUVSizes(), sizes);
        EXPECT_EQ(std::string(gMeshFile), "level.wtf");
        EXPECT_TRUE(qvx7_MeshFileReadInPart(path));  // nothing of it stays: not read
        ASSERT_FALSE(console().empty());
        EXPECT_EQ(console().back(), std::string(row.why) + " \"" + path + "\"");
    }
}

// Rows: what, the file, the scale in percent. A place or texture coordinate up to 1000000 from the
// origin is the level's, as is every shipped mesh at any scale from 1 to 10000 %.
TEST_F(MeshFileNumbers, ImportTakesWhatStaysWithinTheLimit)
{
    const struct {
        const char *what, *name;
        std::string text;
        float percent;
    } rows[] = {
        {"a place -150000", "a.obj", ObjTriangleAt("-9.9e7"), 100.0f},
        {"a place 100000 at 1000 %, the limit itself", "b.obj", ObjTriangleAt("6.6e7"), 1000.0f},
        {"a place -1e6", "c.obj", ObjTriangleAt("-6.6e8"), 100.0f},
        {"texture coordinates -1e6 and 1e6 (a file gives 1 - v)", "d.obj",
         "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt -1e6 -999999\nf 1/1 2/1 3/1\n", 100.0f},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Empty();
        console().clear();
        EXPECT_TRUE(qvx7_LoadMesh_sf_b(Write(row.name, row.text).c_str(), row.percent));
        EXPECT_EQ(gNumVertices, 3u);
        EXPECT_EQ(gNumTriangles, 1u);
        EXPECT_TRUE(console().empty());
    }
    const char *app = getenv("QVX7_APP_DIR");
    ASSERT_NE(app, nullptr);
    FILE *list = popen(("find '" + std::string(app) + "/Data' -name '*.wtf' -o -name '*.obj' -o -name '*.3ds' -o -name "
                        "'*.lwo' | sort").c_str(), "r");
    ASSERT_NE(list, nullptr);
    char line[4096];
    int files = 0;
    while (fgets(line, sizeof line, list)) {
        const std::string shipped(line, strcspn(line, "\n"));
        for (float percent : {1.0f, 100.0f, 10000.0f}) {
            SCOPED_TRACE(shipped + " at " + std::to_string(percent));
            Empty();
            console().clear();
            EXPECT_TRUE(qvx7_LoadMesh_sf_b(shipped.c_str(), percent));
            EXPECT_GT(gNumTriangles, 0u);
            EXPECT_TRUE(console().empty());
        }
        files++;
    }
    pclose(list);
    EXPECT_GT(files, 0);
}
