// Numbers that are not finite: no mesh writer writes one (it fails and says so), and the mesh import
// refuses a scale or a file that would put one into the level mesh.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "mesh/mesh_globals.h"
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
        {"a texture coordinate infinite", 1.0f, [] { gTriangles[2].v[1] = INFINITY; }, false, true},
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

// Rows: what, the file, the scale in percent. Nothing is imported, the level keeps its mesh file, and
// a console line says why.
TEST_F(MeshFileNumbers, ImportRefusesWhatWouldPutANumberThatIsNotFiniteIntoTheLevel)
{
    const std::string model = "Quorvex Mdl\n0\n#Author: \n#Date: \n#Notes: \n#PNG: 0\n\n#Bones:\n0\n"
                              "#Vertices:\n3\n0,0,0,0\n1e38,0,0,0\n0,660,0,0\n#Groups:\n1\nG\n1\n2\n#Edges:\n1\n0,1\n"
                              "#Materials:\n1\nM\n0\n1\n0,1,2,0,0,0,0,0,0\n";
    const std::string obj = "v 0 0 0\nv 3e38 0 0\nv 0 1 0\nf 1 2 3\n";
    const struct {
        const char *what, *name;
        std::string text;
        float percent;
        const char *why;
    } rows[] = {
        {"infinite scale", "a.wtf", model, INFINITY, "-- A mesh file cannot be imported at a scale that is not finite:"},
        {"scale not a number", "a.wtf", model, NAN, "-- A mesh file cannot be imported at a scale that is not finite:"},
        {"a text model scaled past the float range", "a.wtf", model, 1e6f,
         "-- The mesh file holds numbers that are not finite at this scale; nothing was imported:"},
        {"an OBJ file scaled past the float range", "b.obj", obj, 1000.0f,
         "-- The mesh file holds numbers that are not finite at this scale; nothing was imported:"},
        {"an OBJ texture coordinate not a number", "c.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt nan 0\nf 1/1 2/1 3/1\n", 100.0f,
         "-- The mesh file holds numbers that are not finite at this scale; nothing was imported:"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Empty();
        MakeCube();
        snprintf(gMeshFile, sizeof gMeshFile, "%s", "level.wtf");
        console().clear();
        const std::string path = Write(row.name, row.text);
        EXPECT_FALSE(qvx7_LoadMesh_sf_b(path.c_str(), row.percent));
        EXPECT_EQ(gNumVertices, 8u);
        EXPECT_EQ(gNumTriangles, 12u);
        EXPECT_EQ(gNumEdges, 18u);
        EXPECT_EQ(gNumMGs, 0u);
        for (uint32_t v = 0; v < gNumVertices; v++) EXPECT_TRUE(std::isfinite(gVertices[v].x)) << v;
        EXPECT_EQ(std::string(gMeshFile), "level.wtf");
        EXPECT_TRUE(qvx7_MeshFileReadInPart(path));  // nothing of it stays: not read
        ASSERT_FALSE(console().empty());
        EXPECT_EQ(console().back(), std::string(row.why) + " \"" + path + "\"");
    }
}
