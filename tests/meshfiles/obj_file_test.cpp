// Tests of the OBJ and MTL reader and the OBJ writer.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "mesh_file_fixture.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "model/materials/material_list.h"
#include "model/gl/textures.h"
#include "runtime/number_scan.h"

namespace {

// While set, a rename onto this path fails, as on a disk that fails between the two renames of a save.
std::string gRenameOntoFails;

// While set, the files of gStopFolder are linked into gStoppedCopy at the rename onto gStopOnto,
// before it or, with gStopAfter, after it: what a program stopped there leaves.
std::string gStopOnto, gStopFolder, gStoppedCopy;
bool gStopAfter;

void CopyWhenStopped(const char *to, bool after)
{
    if (gStopOnto == to && gStopAfter == after)
        system(("rm -rf '" + gStoppedCopy + "' && cp -al '" + gStopFolder + "' '" + gStoppedCopy + "'").c_str());
}

}  // namespace

// The program's rename calls land here and are passed on.
extern "C" int rename(const char *from, const char *to) noexcept
{
    if (!gRenameOntoFails.empty() && gRenameOntoFails == to) {
        errno = EIO;
        return -1;
    }
    CopyWhenStopped(to, false);
    const int result = renameat(AT_FDCWD, from, AT_FDCWD, to);
    CopyWhenStopped(to, true);
    return result;
}

class ObjFile : public MeshFileTest {
  protected:
    std::string CopyFixture(const std::string &name)
    {
        return Write(name, Read(std::string(getenv("QVX7_TEST_DATA")) + "/mesh/" + name));
    }
    // An OBJ file of a triangle's three vertices, two texture coordinates and the given lines.
    std::string Triangle(const std::string &lines)
    {
        return Write("t.obj", "v 0 0 0\nv 660 0 0\nv 0 660 0\nvt 0.25 0.75\nvt 0.5 0.5\n" + lines);
    }
    // Triangle t's corners, their texture coordinates and its material (the box's first, "red").
    static void ExpectTriangle(uint32_t t, const uint32_t (&corners)[3], const float (&u)[3], const float (&v)[3])
    {
        const MeshTriangle &triangle = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(triangle.vertices[k], corners[k]) << "triangle " << t << " corner " << k;
            EXPECT_FLOAT_EQ(triangle.u[k], u[k]) << "triangle " << t << " corner " << k;
            EXPECT_FLOAT_EQ(triangle.v[k], v[k]) << "triangle " << t << " corner " << k;
        }
        EXPECT_EQ(triangle.material, 1u) << "triangle " << t;
    }
};

TEST_F(ObjFile, BoxOfQuadsReadsEachFaceAsAFanWithMaterialsAndLastUnterminatedLine)
{
    CopyFixture("box.mtl");
    qvx7_NewVertex(9, 9, 9);  // faces refer to the file's own vertices
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(CopyFixture("box.obj").c_str(), 1.0f));

    ASSERT_EQ(gNumVertices, 9u);
    EXPECT_FLOAT_EQ(gVertices[1].x, -0.5f);
    EXPECT_FLOAT_EQ(gVertices[7].y, 0.5f);
    EXPECT_FLOAT_EQ(gVertices[7].z, 0.5f);
    EXPECT_FALSE(gVertices[0].selected);
    EXPECT_TRUE(gVertices[8].selected);
    ASSERT_EQ(gNumTriangles, 12u);  // two per quad; the last face has no line break after it
    EXPECT_EQ(gNumEdges, 36u);
    ASSERT_EQ(gNumMaterials, 3u);
    EXPECT_STREQ(gMaterials[1].name, "red");
    EXPECT_STREQ(gMaterials[2].name, "blue");
    EXPECT_EQ(gMaterials[2].textureUnitMask & 1, 0);  // its texture file is missing

    // Corner 0 comes from the second word, corner 1 from the first; v is flipped.
    ExpectTriangle(0, {2, 1, 3}, {1, 0, 1}, {1, 1, 0});
    // The quad's second triangle: words 3, 1, 4, each corner with its own texture coordinate.
    ExpectTriangle(1, {3, 1, 4}, {1, 0, 0}, {0, 1, 0});
    const MeshTriangle &last = gTriangles[11];
    EXPECT_EQ(last.vertices[0], 6u);
    EXPECT_EQ(last.vertices[1], 1u);
    EXPECT_EQ(last.vertices[2], 5u);
    EXPECT_EQ(last.material, 2u);
    EXPECT_FLOAT_EQ(last.v[0], 1.0f);  // "1//1" names no texture coordinate: (0, 0)
}

// Files edited or checked out on Windows: CR LF line ends give the same mesh and materials as LF.
TEST_F(ObjFile, CRLFLineEndsReadAsLF)
{
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel((CopyFixture("box.mtl"), CopyFixture("box.obj")).c_str(), 1.0f));
    std::vector<MeshTriangle> lf(gTriangles, gTriangles + gNumTriangles);
    Empty();
    Write("box.mtl", WithCRLF(Read(Path("box.mtl"))));
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Write("box.obj", WithCRLF(Read(Path("box.obj")))).c_str(), 1.0f));
    ASSERT_EQ(gNumVertices, 8u);
    ASSERT_EQ(gNumTriangles, lf.size());
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        EXPECT_EQ(memcmp(gTriangles[t].vertices, lf[t].vertices, sizeof lf[t].vertices), 0) << t;
        EXPECT_EQ(gTriangles[t].material, lf[t].material) << t;
        EXPECT_EQ(gTriangles[t].u[2], lf[t].u[2]) << t;
    }
    ASSERT_EQ(gNumMaterials, 3u);
    EXPECT_STREQ(gMaterials[2].name, "blue");
}

TEST_F(ObjFile, PolygonsBecomeFansAndABadCornerSkipsTheWholePolygon)
{
    const std::string pentagon = "v 0 0 0\nv 660 0 0\nv 660 660 0\nv 330 990 0\nv 0 660 0\n";
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Write("p.obj", pentagon + "f 1 2 3 4 5").c_str(), 1.0f));
    ASSERT_EQ(gNumTriangles, 3u);
    const uint32_t expect[3][3] = {{1, 0, 2}, {2, 0, 3}, {3, 0, 4}};
    for (int t = 0; t < 3; t++)
        for (int k = 0; k < 3; k++) EXPECT_EQ(gTriangles[t].vertices[k], expect[t][k]) << t << k;
    EXPECT_EQ(gNumEdges, 9u);
    for (int t = 0; t < 3; t++) EXPECT_LT(gTriangles[t].faceNormal[2], -0.9f);  // one facing for the whole fan

    Empty();
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(Write("p.obj", pentagon + "f 1 2 3 4 9\n").c_str(), 1.0f));
    EXPECT_EQ(gNumTriangles, 0u);
}

TEST_F(ObjFile, FaceWordsAreCheckedAndBadFacesSkipped)
{
    const std::string zeros(40, '0');  // a word far longer than 31 characters
    const struct {
        const char *name;
        std::string face;
        bool triangle;     // the face makes a triangle
        bool whole;        // and the file reads whole
        uint32_t vertex0;  // corner 0 (the second word): its vertex and texture coordinate
        float u0, v0;
    } rows[] = {
        {"plain numbers take the first texture coordinate", "f 1 2 3", true, true, 1, 0.25f, 0.25f},
        {"vertex and texture numbers", "f 1/1 2/2 3/1", true, true, 1, 0.5f, 0.5f},
        {"normals after the texture numbers", "f 1/1/1 2/2/1 3/2/1", true, true, 1, 0.5f, 0.5f},
        {"missing texture number", "f 1//1 2//1 3//1", true, true, 1, 0.0f, 1.0f},
        {"texture number 0 names none", "f 1/0 2/0 3/0", true, false, 1, 0.0f, 1.0f},
        {"negative texture numbers count back from the last vt", "f 1/-1 2/-2 3/-1", true, true, 1, 0.25f, 0.25f},
        {"negative texture number past the first vt", "f 1/-1 2/-3 3/-1", true, false, 1, 0.0f, 1.0f},
        {"texture number beyond the file", "f 1/1 2/3 3/1", true, false, 1, 0.0f, 1.0f},
        {"negative vertex numbers count back from the last v", "f -3 -1 -2", true, true, 2, 0.25f, 0.25f},
        {"negative vertex number past the first v", "f -4 2 3", false, false, 0, 0, 0},
        {"vertex number 0", "f 0 2 3", false, false, 0, 0, 0},
        {"vertex number beyond the file", "f 1 2 4", false, false, 0, 0, 0},
        {"huge vertex number", "f 1 2 99999999999999999999", false, false, 0, 0, 0},
        {"huge negative vertex number", "f 1 2 -99999999999999999999", false, false, 0, 0, 0},
        {"zero-padded numbers longer than a short word", "f 1/1 " + zeros + "3/" + zeros + "2 2/1", true, true, 2, 0.5f, 0.5f},
        {"a long word with more behind its numbers", "f 1/1 2/1/" + zeros + "1x 3/1", true, false, 1, 0.25f, 0.25f},
        {"a corner with a texture number among plain ones", "f 1 2/2 3", true, false, 1, 0.25f, 0.25f},
        {"plain corners after one with a texture number", "f 1/2 2 3", true, false, 1, 0.0f, 1.0f},
        {"no number", "f a b c", false, false, 0, 0, 0},
        {"two corners", "f 1 2", false, false, 0, 0, 0},
        {"no corner", "f", false, false, 0, 0, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        EXPECT_EQ(qvx7_ImportWavefrontOBJModel(Triangle(row.face + "\n").c_str(), 1.0f), row.whole);
        ASSERT_EQ(gNumTriangles, row.triangle ? 1u : 0u);
        ExpectMeshConsistent();
        if (!row.triangle) continue;
        EXPECT_EQ(gTriangles[0].vertices[0], row.vertex0);
        EXPECT_FLOAT_EQ(gTriangles[0].u[0], row.u0);
        EXPECT_FLOAT_EQ(gTriangles[0].v[0], row.v0);
    }
}

// A negative number counts back from the v and vt lines ahead of the face, not from the file's last:
// faces between groups of vertices, as files made a part at a time hold them, each take their own.
TEST_F(ObjFile, NegativeNumbersCountBackFromTheLinesAheadOfTheFace)
{
    const std::string part = "v 0 0 0\nv 660 0 0\nv 0 660 0\nvt 0.25 0.75\nf -3/-1 -2/-1 -1/-1\n";
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Write("parts.obj", part + part + "vt 0.5 0.5\n").c_str(), 1.0f));
    ASSERT_EQ(gNumVertices, 6u);
    ASSERT_EQ(gNumTriangles, 2u);
    for (uint32_t t = 0; t < 2; t++) {
        EXPECT_EQ(gTriangles[t].vertices[0], 3 * t + 1) << t;
        EXPECT_EQ(gTriangles[t].vertices[1], 3 * t) << t;
        EXPECT_EQ(gTriangles[t].vertices[2], 3 * t + 2) << t;
        EXPECT_FLOAT_EQ(gTriangles[t].u[0], 0.25f) << t;  // the part's own vt, not the file's last
        EXPECT_FLOAT_EQ(gTriangles[t].v[0], 0.25f) << t;
    }
}

// The file is read twice, a piece at a time: a face may name a vertex given after it, usemtl lines
// between faces take effect in order, and neither a line longer than a piece nor faces that begin
// megabytes into the file change what is read.
TEST_F(ObjFile, FacesAnywhereInALargeFileReadAsInASmallOne)
{
    const std::string head = "v 0 0 0\nv 660 0 0\nusemtl a\nf 1 2 3\n", tail = "v 0 660 0\nusemtl b\nf 3 2 1\n";
    auto read = [this](const std::string &text) {
        Empty();
        EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(Write("t.obj", text).c_str(), 1.0f));
        std::vector<std::string> mesh;  // every vertex, then every triangle with its material's name
        for (uint32_t v = 0; v < gNumVertices; v++)
            mesh.push_back(std::to_string(gVertices[v].x) + " " + std::to_string(gVertices[v].y));
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const uint32_t *c = gTriangles[t].vertices;
            mesh.push_back(std::to_string(c[0]) + std::to_string(c[1]) + std::to_string(c[2]) + " " +
                           gMaterials[gTriangles[t].material].name);
        }
        return mesh;
    };
    const std::vector<std::string> small = read(head + tail);
    ASSERT_EQ(small.size(), 5u);
    EXPECT_EQ(small[3], "102 a");
    EXPECT_EQ(small[4], "120 b");
    const std::string longLine = "# " + std::string(1500000, 'x') + "\n";
    EXPECT_EQ(read(longLine + head + tail), small) << "faces that begin past the first piece";
    EXPECT_EQ(read(head + longLine + tail), small) << "a line longer than a piece between the faces";
}

TEST_F(ObjFile, UsemtlWithoutMaterialFileMakesOneMaterialPerNameAndWithOneFallsBackToCurrent)
{
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Triangle("usemtl wood\nf 1 2 3\nusemtl wood\nf 1 2 3\n").c_str(), 1.0f));
    ASSERT_EQ(gNumMaterials, 2u);
    EXPECT_EQ(gTriangles[0].material, 1u);
    EXPECT_EQ(gTriangles[1].material, 1u);

    Empty();
    Write("t.mtl", "newmtl stone\nnewmtl clay\n");
    // The undeclared name is lost: the file reads in part.
    ASSERT_FALSE(qvx7_ImportWavefrontOBJModel(Triangle("usemtl stone\nf 1 2 3\nusemtl glass\nf 1 2 3\n").c_str(), 1.0f));
    ASSERT_EQ(gNumMaterials, 3u);
    EXPECT_EQ(gTriangles[0].material, 1u);
    EXPECT_EQ(gTriangles[1].material, 2u);  // undeclared: the current (last made) material
}

// Every material file the mtllib lines name is read, in order; one that cannot be read, and a texture
// of any of them that is not there, is noted as a file not found.
TEST_F(ObjFile, EveryNamedMaterialFileIsReadAndOneMissingNoted)
{
    Write("a.mtl", "newmtl Red\nmap_Kd red.png\n");  // red.png is not there
    Write("b.mtl", "newmtl Blue\n");
    Write("c.mtl", "newmtl Blue\nnewmtl Red\n");
    const struct {
        const char *name;
        std::string head;
        const char *materials;  // the level materials after the import
        uint32_t red, blue;     // the materials of the faces after "usemtl Red" and "usemtl Blue"
        const char *notFound;
        bool whole = true;  // every usemtl name found a material (a file not found is noted apart)
    } rows[] = {
        {"one file: an undefined name takes the current material", "mtllib a.mtl\n", "Default Red", 1, 1, "red.png", false},
        {"two mtllib lines", "mtllib a.mtl\nmtllib b.mtl\n", "Default Red Blue", 1, 2, "red.png"},
        {"two names on one line among blanks and tabs", "mtllib \t b.mtl\ta.mtl  \n", "Default Blue Red", 2, 1, "red.png"},
        {"a name given again is read once", "mtllib a.mtl b.mtl\nmtllib a.mtl\n", "Default Red Blue", 1, 2, "red.png"},
        {"a name two files define: the first file's", "mtllib b.mtl c.mtl a.mtl\n", "Default Blue Blue Red Red", 3, 1, "red.png"},
        {"a name far along a long line", "mtllib b.mtl" + std::string(300, ' ') + "a.mtl\n", "Default Blue Red", 2, 1, "red.png"},
        {"a named file missing: usemtl makes what no file defined", "mtllib b.mtl missing.mtl\n", "Default Blue Red", 2, 1,
         "missing.mtl"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        qvx7_ClearLoadedFileList();
        ASSERT_EQ(qvx7_ImportWavefrontOBJModel(Triangle(row.head + "usemtl Red\nf 1 2 3\nusemtl Blue\nf 1 2 3\n").c_str(), 1.0f),
                  row.whole);
        std::string materials;
        for (uint32_t m = 0; m < gNumMaterials; m++) materials += (m ? " " : "") + std::string(gMaterials[m].name);
        EXPECT_EQ(materials, row.materials);
        ASSERT_EQ(gNumTriangles, 2u);
        EXPECT_EQ(gTriangles[0].material, row.red);
        EXPECT_EQ(gTriangles[1].material, row.blue);
        std::string notFound;
        for (const std::string &file : qvx7_FilesNotFound()) notFound += (notFound.empty() ? "" : " ") + file;
        EXPECT_EQ(notFound, row.notFound);
    }
}

// A material file's material fills the level's untextured one of its name that no triangle uses (a
// cleared level's Default), so that a file written from a level reads back to the same materials;
// one the level uses or has given a texture stays the level's, and the faces take the file's.
TEST_F(ObjFile, AFilesMaterialFillsTheLevelsUnusedOneOfItsName)
{
    Texture stone{};
    const struct {
        const char *name;
        bool levelFaceOnDefault, defaultTextured;
        const char *mtl, *materials;  // the level materials after the import
        uint32_t first, second;       // the materials of the faces after "usemtl Default" and "usemtl wood"
    } rows[] = {
        {"a cleared level's Default", false, false, "newmtl Default\nnewmtl wood\n", "Default wood", 0, 1},
        {"a Default the level's faces use", true, false, "newmtl Default\nnewmtl wood\n", "Default Default wood", 1, 2},
        {"a Default with a texture", false, true, "newmtl Default\nnewmtl wood\n", "Default Default wood", 1, 2},
        {"a name the file defines twice: its first", false, false, "newmtl wood\nnewmtl Default\nnewmtl Default\n",
         "Default wood Default", 0, 1},
        {"a name the file does not define: the level's", true, false, "newmtl wood\n", "Default wood", 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        if (row.levelFaceOnDefault) MakeCube();
        if (row.defaultTextured) {
            gMaterials[0].textures[0] = &stone;
            gMaterials[0].textureUnitMask |= 1;
        }
        const uint32_t levelTriangles = gNumTriangles;
        Write("t.mtl", row.mtl);
        ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Triangle("usemtl Default\nf 1 2 3\nusemtl wood\nf 1 2 3\n").c_str(), 1.0f));
        std::string materials;
        for (uint32_t m = 0; m < gNumMaterials; m++) materials += (m ? " " : "") + std::string(gMaterials[m].name);
        EXPECT_EQ(materials, row.materials);
        ASSERT_EQ(gNumTriangles, levelTriangles + 2);
        for (uint32_t t = 0; t < levelTriangles; t++) EXPECT_EQ(gTriangles[t].material, 0u);
        EXPECT_EQ(gTriangles[levelTriangles].material, row.first);
        EXPECT_EQ(gTriangles[levelTriangles + 1].material, row.second);
        EXPECT_EQ(gMaterials[0].textureUnitMask, row.defaultTextured ? 1 : 0);
    }
}

TEST_F(ObjFile, RefusedAndEmptyFilesReportFailure)
{
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(Path("missing.obj").c_str(), 1.0f));
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(Write("empty.obj", "").c_str(), 1.0f));
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(Write("faces.obj", "f 1 2 3\n").c_str(), 1.0f));
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel("/elsewhere/t.obj", 1.0f));
    EXPECT_EQ(console().back(), "The model file has to be in the Quorvex folder or sub-folders of the Quorvex folder.");
    EXPECT_EQ(gNumVertices, 0u);
}

TEST_F(ObjFile, LongLinesAreCutNotOverflowed)
{
    const std::string longName(1000, 'n');
    const std::string longWord = "1" + std::string(500, '0');
    ASSERT_FALSE(qvx7_ImportWavefrontOBJModel(
        Triangle("usemtl " + longName + "\nf " + longWord + " 2 3\nf 1 2 3 " + longWord + "\n" + longName).c_str(), 1.0f));
    ASSERT_EQ(gNumTriangles, 0u);  // a face line is read whole: the long word is a bad corner either way
    EXPECT_EQ(strlen(gMaterials[1].name), 64u);
}

// A line the mesh cannot keep whole leaves the file read in part (so that no save replaces it, and a
// console line says so); lines that only add what the mesh has no room for, and long lines read whole,
// do not.
TEST_F(ObjFile, LinesThatDoNotReadWholeLeaveTheFileReadInPart)
{
    const std::string longGap(300, ' ');
    const struct {
        const char *name;
        std::string lines;
        bool whole;
        const char *face = "f 1 2 3\n";
    } rows[] = {
        {"a vertex with a weight", "v 1 2 3 1\n", true},
        {"a vertex with a colour", "v 1 2 3 0.5 0.5 0.5\n", true},
        {"a vertex line longer than a line's rest", "v 1" + longGap + "2 3\n", true},
        {"a texture coordinate of one number", "vt 0.5\n", true},
        {"a texture coordinate of three numbers", "vt 0.5 0.5 0\n", true},
        {"normals, groups, objects and smoothing", "vn 0 0 1\ng a\no b\ns 1\n# note\n", true},
        {"a vertex of two numbers", "v 1 2\n", false},
        {"a vertex with letters behind a number", "v 0 0 1abc\n", false},
        {"a vertex with a word", "v 1 2 3 x\n", false},
        {"a vertex with a hexadecimal number", "v 0x10 0 0\n", false},
        {"a vertex with a signed hexadecimal number", "v 0 -0X1p4 0\n", false},
        {"a texture coordinate with a hexadecimal number", "vt 0 0x1\n", false},
        {"numbers with signs, points and exponents", "v +1. -.5 2.5E-1\nvt 1e-1 +0\n", true},
        {"a vertex of no number", "v\n", false},
        {"a texture coordinate with a word", "vt 0.5 x\n", false},
        {"a texture coordinate of no number", "vt\n", false},
        {"a line", "l 1 2\n", false},
        {"a point", "p 1\n", false},
        {"a usemtl name cut to fit", "usemtl " + std::string(300, 'n') + "\n", false},
        {"a usemtl name one past a material's name field", "usemtl " + std::string(65, 'n') + "\n", false},
        {"a usemtl name that fills a material's name field", "usemtl " + std::string(64, 'n') + "\n", true},
        {"corners with texture and normal numbers", "vn 0 0 1\n", true, "f 1/1/1 2/2/1 3//1\n"},
        {"a texture number beyond the vt lines", "", false, "f 1/3 2/2 3/1\n"},
        {"a texture number too large to hold", "", false, "f 1/1 2/2 3/99999999999999999999\n"},
        {"a corner with letters behind its number", "", false, "f 1 2 3x\n"},
        {"a corner with letters behind its texture number", "", false, "f 1/1 2/2x 3/1\n"},
        {"a corner with a word for its normal number", "", false, "f 1/1/n 2/2/1 3/1/1\n"},
        {"a corner of four numbers", "", false, "f 1/1/1/1 2/2/1 3/1/1\n"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        console().clear();
        const std::string path = Triangle(row.lines + row.face);
        EXPECT_EQ(qvx7_ImportWavefrontOBJModel(path.c_str(), 1.0f), row.whole);
        EXPECT_EQ(gNumTriangles, 1u);  // what could be read is read
        ExpectMeshConsistent();
        EXPECT_EQ(console().empty(), row.whole);
    }
}

// A polygon of many corners (a disc's cap) is read whole, however long its face line.
TEST_F(ObjFile, AFaceLineOfAnyLengthIsReadWhole)
{
    std::string text, face = "f";
    for (int k = 1; k <= 100; k++) {
        text += "v " + std::to_string(k) + " 0 " + std::to_string(k * k) + "\n";
        face += " " + std::to_string(k) + "/1";
    }
    ASSERT_GT(face.size(), 255u);
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Write("disc.obj", text + "vt 0 0\n" + face + "\n").c_str(), 1.0f));
    ASSERT_EQ(gNumTriangles, 98u);
    EXPECT_EQ(gTriangles[97].vertices[2], 99u);
    ExpectMeshConsistent();
}

TEST_F(ObjFile, KeywordsThatOnlyBeginLikeKnownOnesAreIgnored)
{
    const char *lines[] = {"vn 9 9 9", "vtx 9 9", "vp 9 9", "V 9 9 9", "fo 9 9 9", "F 1 2 3", "usemtlx wood", "mtllibx a.mtl", "u", "m"};
    for (const char *line : lines) {
        SCOPED_TRACE(line);
        Empty();
        ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Triangle(std::string(line) + "\nf 1/2 2/2 3/2\n").c_str(), 1.0f));
        EXPECT_EQ(gNumVertices, 3u);
        ASSERT_EQ(gNumTriangles, 1u);
        EXPECT_EQ(gNumMaterials, 1u);
        EXPECT_FLOAT_EQ(gTriangles[0].u[0], 0.5f);
    }
}

// Lines of every length around the sizes the line reader copies in one piece, each the last line of the
// file with and without a break, so that the copy meets the end of the data too.
TEST_F(ObjFile, LinesOfEveryShortLengthReadTheirLastNumber)
{
    for (size_t blanks = 1; blanks < 80; blanks++)
        for (const char *end : {"", "\n"}) {
            SCOPED_TRACE(std::to_string(blanks) + (*end ? " with a break" : " without a break"));
            Empty();
            const std::string pad(blanks, ' ');
            ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(
                Write("t.obj", "v 0 0 0\nv 660 0 0\nv 0 660 0\nv 1 2" + pad + "330\nf 1 2" + pad + "4" + end).c_str(),
                1.0f));
            ASSERT_EQ(gNumVertices, 4u);
            EXPECT_FLOAT_EQ(gVertices[3].z, 0.5f);
            ASSERT_EQ(gNumTriangles, 1u);
            EXPECT_EQ(gTriangles[0].vertices[2], 3u);
        }
}

TEST_F(ObjFile, EveryTruncatedPrefixReadsSafely)
{
    CopyFixture("box.mtl");
    const std::string whole = Read(std::string(getenv("QVX7_TEST_DATA")) + "/mesh/box.obj");
    for (size_t n = 0; n < whole.size(); n++) {
        Empty();
        qvx7_ImportWavefrontOBJModel(Write("box.obj", whole.substr(0, n)).c_str(), 1.0f);
        ExpectMeshConsistent();
        ASSERT_LE(gNumTriangles, 12u);
    }
}

TEST_F(ObjFile, WrittenFileReadsBackToTheSameMesh)
{
    MakeCube();
    qvx7_MeshEditorAddMaterial("grass");
    qvx7_MeshEditorAddMaterial("rock");
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        gTriangles[t].material = t % 4;  // 3 lies past the list, as a texture number may
        for (int k = 0; k < 3; k++) {
            gTriangles[t].u[k] = 0.125f * (float)k;
            gTriangles[t].v[k] = 0.25f * (float)(t % 4);
        }
    }
    const MeshTriangle *before = gTriangles;
    std::vector<MeshTriangle> triangles(before, before + gNumTriangles);
    std::vector<MeshVertex> vertices(gVertices, gVertices + gNumVertices);

    qvx7_ExportToWavefrontOBJ(Path("cube.obj").c_str(), 2.0f);
    const std::string obj = Read(Path("cube.obj"));
    EXPECT_NE(obj.find("mtllib cube.mtl\n"), std::string::npos);
    EXPECT_NE(obj.find("v 1320.000000 0.000000 1320.000000\n"), std::string::npos);
    EXPECT_NE(Read(Path("cube.mtl")).find("newmtl rock\nKa 0.200000"), std::string::npos);

    Empty();
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Path("cube.obj").c_str(), 0.5f));  // the reader scales too
    ASSERT_EQ(gNumVertices, vertices.size());
    for (uint32_t v = 0; v < gNumVertices; v++) {
        EXPECT_FLOAT_EQ(gVertices[v].x, vertices[v].x);
        EXPECT_FLOAT_EQ(gVertices[v].y, vertices[v].y);
        EXPECT_FLOAT_EQ(gVertices[v].z, vertices[v].z);
    }
    ASSERT_EQ(gNumMaterials, 3u);  // the file's Default fills the cleared level's own
    EXPECT_STREQ(gMaterials[1].name, "grass");
    // Triangles come back grouped by material, each group in array order; one past the list is
    // written with material 0.
    ASSERT_EQ(gNumTriangles, triangles.size());
    uint32_t read = 0;
    for (uint32_t m = 0; m < 3; m++)
        for (const MeshTriangle &t : triangles) {
            if ((t.material < 3 ? t.material : 0) != m) continue;
            const MeshTriangle &back = gTriangles[read++];
            EXPECT_EQ(back.material, m);
            for (int k = 0; k < 3; k++) {
                EXPECT_EQ(back.vertices[k], t.vertices[k]);
                EXPECT_FLOAT_EQ(back.u[k], t.u[k]);
                EXPECT_FLOAT_EQ(back.v[k], t.v[k]);
            }
        }
    // Written again it gives the same materials; read and written once more, the same files (the
    // first write put the faces in material order).
    qvx7_ExportToWavefrontOBJ(Path("again.obj").c_str(), 2.0f);
    EXPECT_EQ(Read(Path("again.mtl")), Read(Path("cube.mtl")));
    Empty();
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Path("again.obj").c_str(), 0.5f));
    qvx7_ExportToWavefrontOBJ(Path("third.obj").c_str(), 2.0f);
    EXPECT_EQ(Read(Path("third.mtl")), Read(Path("cube.mtl")));
    std::string third = Read(Path("third.obj"));
    const size_t named = third.find("mtllib third.mtl\n");
    ASSERT_NE(named, std::string::npos);
    EXPECT_EQ(third.replace(named, strlen("mtllib third.mtl"), "mtllib again.mtl"), Read(Path("again.obj")));
}

// Numbers go out as "%f" where that reads back as the same float, so that files of ordinary numbers
// stay as they were, and with the digits that do read back otherwise.
TEST_F(ObjFile, WrittenNumbersReadBackAsTheSameFloats)
{
    const struct {
        float value;
        const char *text;
    } rows[] = {
        {0.5f, "0.500000"},          {-0.25f, "-0.250000"},          {0.1f, "0.100000"},
        {1234.5678f, "1234.567749"}, {0.123456789f, "0.123456791"}, {0.0001234f, "0.000123399994"},
        {1e-7f, "1.00000001e-07"},   {0.00123456f, "0.00123456004"},
    };
    auto firstNumber = [](const std::string &text, const std::string &head) {
        const size_t at = text.find(head) + head.size();
        return text.substr(at, text.find(' ', at) - at);
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.text);
        Empty();
        MakeCube();
        gVertices[0].x = row.value / meshwork_modelScaleFactor;
        gTriangles[0].u[0] = row.value;
        gTriangles[0].faceNormal[0] = row.value;
        qvx7_ExportToWavefrontOBJ(Path("n.obj").c_str(), 1.0f);
        const std::string obj = Read(Path("n.obj"));
        EXPECT_EQ(firstNumber(obj, "\nvt "), row.text);
        EXPECT_EQ(firstNumber(obj, "\nvn "), row.text);
        float back = 0.0f;
        ASSERT_TRUE(number_scan::ReadFloat(firstNumber(obj, "\nv ").c_str(), &back));
        EXPECT_EQ(back / meshwork_modelScaleFactor, gVertices[0].x) << "the import takes the place back";
    }
}

// An OBJ file imported and exported again at 100 % with no edit keeps its numbers: each goes back as
// the float the file gave (in the writer's "%f"), though the import divides places by 660 and turns
// v over, and 660 times the 1/660 it made of 1 is 0.99999994 in float. A seeded sweep of numbers
// such as files hold (up to seven significant digits): each reads back as the same mesh number, and
// a second round writes the same file.
TEST_F(ObjFile, AnUntouchedImportAndExportKeepsTheFilesNumbers)
{
    const struct {
        const char *name, *number, *written;
    } rows[] = {
        {"one", "1", "1.000000"},
        {"a tenth", "0.1", "0.100000"},
        {"a negative half", "-0.5", "-0.500000"},
        {"three places", "123.456", "123.456001"},
        {"a large whole number", "654321", "654321.000000"},
        {"an exponent", "2.5e-3", "0.002500"},
        {"zero", "0", "0.000000"},
        {"one past a texture's edge", "1.01", "1.010000"},
    };
    const auto roundTrip = [&](const std::string &numbers, const std::string &coordinate) {
        Empty();
        const std::string obj = Write("n.obj", "v " + numbers + "\nv 660 0 0\nv 0 660 0\nvt " + coordinate + "\nf 1/1 2/1 3/1\n");
        EXPECT_TRUE(qvx7_LoadMesh_sf_b(obj.c_str(), 100.0f));
        EXPECT_TRUE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        return Read(obj);
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string three = std::string(row.number) + " " + row.number + " " + row.number, pair = three.substr(three.find(' ') + 1);
        const std::string once = roundTrip(three, pair);
        const std::string w = row.written;
        EXPECT_NE(once.find("\nv " + w + " " + w + " " + w + "\n"), std::string::npos) << once;
        EXPECT_NE(once.find("\nvt " + w + " " + w + " 0\n"), std::string::npos) << once;
    }
    std::mt19937 random(38);
    for (int k = 0; k < 300; k++) {
        std::string numbers[5];
        for (std::string &n : numbers) {
            // A texture coordinate the import takes lies within 1000000.
            const int digits = 1 + (int)(random() % (&n < numbers + 3 ? 7 : 6)), point = (int)(random() % 7);
            long long whole = (long long)(random() % 10000000) % (long long)std::pow(10.0, digits);
            char text[40];
            snprintf(text, sizeof text, "%s%.*f", random() % 2 ? "-" : "", point, (double)whole / std::pow(10.0, point));
            n = text;
        }
        SCOPED_TRACE(numbers[0] + " " + numbers[1] + " " + numbers[2] + " / " + numbers[3] + " " + numbers[4]);
        const std::string once = roundTrip(numbers[0] + " " + numbers[1] + " " + numbers[2], numbers[3] + " " + numbers[4]);
        const MeshVertex first = gVertices[0];
        ASSERT_EQ(gNumTriangles, 1u);
        const MeshTriangle triangle = gTriangles[0];
        Empty();
        ASSERT_TRUE(qvx7_LoadMesh_sf_b(Path("n.obj").c_str(), 100.0f));
        EXPECT_EQ(gVertices[0].x, first.x) << "read back as the same mesh numbers";
        EXPECT_EQ(gVertices[0].y, first.y);
        EXPECT_EQ(gVertices[0].z, first.z);
        ASSERT_EQ(gNumTriangles, 1u);
        EXPECT_EQ(gTriangles[0].u[0], triangle.u[0]);
        EXPECT_EQ(gTriangles[0].v[0], triangle.v[0]);
        ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(Path("n.obj").c_str(), 1.0f));
        EXPECT_EQ(Read(Path("n.obj")), once) << "a second round writes the same file";
    }
}

// The material file is the OBJ file's name with its extension replaced by .mtl, or .mtl added: never
// the OBJ file itself, never a file named by cutting into the name or the folder. The reader splits
// the mtllib line at blanks, so a blank of the name is written as '_': the OBJ file reads back with
// its material file. (Names not ending in ".obj" are refused: the import would not take them.)
TEST_F(ObjFile, MaterialFileIsTheObjNameWithItsExtensionReplaced)
{
    const struct {
        const char *obj, *material;
    } rows[] = {
        {"cube.obj", "cube.mtl"},
        {"my.level.obj", "my.level.mtl"},       // only the last extension
        {".obj", ".obj.mtl"},                   // a leading dot starts no extension
        {"my model.obj", "my_model.mtl"},       // a blank would split the name in two
        {"tab\tand  blanks.obj", "tab_and__blanks.mtl"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.obj);
        Empty();
        MakeCube();
        remove(Path(row.material).c_str());  // a row before may have written it for an OBJ file of its own
        qvx7_ExportToWavefrontOBJ(Path(row.obj).c_str(), 1.0f);
        const std::string obj = Read(Path(row.obj));
        EXPECT_NE(obj.find(std::string("mtllib ") + row.material + "\n"), std::string::npos);
        EXPECT_NE(obj.find("\nf "), std::string::npos) << "the mesh is in the OBJ file";
        EXPECT_EQ(Read(Path(row.material)).rfind("# Wavefront material file", 0), 0u);
        Empty();
        qvx7_ClearLoadedFileList();
        EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(Path(row.obj).c_str(), 1.0f));
        EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{}) << "every material file named is there";
    }
    const std::string outside = root_.substr(0, root_.size() - 2) + ".mtl";
    EXPECT_TRUE(Read(outside).empty()) << "nothing written outside the folder: " << outside;
}

TEST_F(ObjFile, WriterRefusesANameThatIsItsOwnMaterialFileAndTellsAnUnwritableFolder)
{
    MakeCube();
    Write("model.mtl", "newmtl kept\n");
    const size_t lines = console().size();
    qvx7_ExportToWavefrontOBJ(Path("model.mtl").c_str(), 1.0f);
    EXPECT_EQ(Read(Path("model.mtl")), "newmtl kept\n") << "neither the mesh nor the materials written over it";
    ASSERT_GT(console().size(), lines);
    EXPECT_NE(console().back().find("only a name ending in \".obj\""), std::string::npos);
    qvx7_ExportToWavefrontOBJ(Path("no/such/folder/x.obj").c_str(), 1.0f);
    EXPECT_NE(console().back().find("Could not open file"), std::string::npos);
}

// A texture goes into the material file by its path from the material file's folder, as the reader
// takes it, wherever the OBJ file goes and however its path is spelt: the import asks for the
// texture the level had (here not there, so the import names what it looked for; so, too, a later
// save keeps each file written, and every row writes files of its own).
TEST_F(ObjFile, TexturesAreWrittenByTheirPathFromTheMaterialFile)
{
    char workingFolder[4096];
    ASSERT_TRUE(getcwd(workingFolder, sizeof workingFolder));
    ASSERT_EQ(chdir(root_.c_str()), 0);
    for (const char *folder : {"models", "textures", "textures/sub", "deep", "deep/a", "deep/a/b"})
        ASSERT_EQ(mkdir(Path(folder).c_str(), 0755), 0);
    ASSERT_EQ(symlink("deep/a/b", Path("link").c_str()), 0);
    const struct {
        const char *name, *obj, *texture, *written;  // the OBJ path relative to the application folder,
        bool fromWorkingFolder;                      // given so or as a full path
        const char *sameFolder = nullptr;            // another spelling of the OBJ file's folder
    } rows[] = {
        {"texture beside the OBJ file", "m.obj", "wood.png", "wood.png", false},
        {"texture in a folder below", "n.obj", "textures/wood.png", "textures/wood.png", false},
        {"OBJ file in another folder", "models/m.obj", "textures/wood.png", "../textures/wood.png", false},
        {"OBJ file below the texture's folder", "textures/sub/m.obj", "textures/wood.png", "../wood.png", false},
        {"OBJ path from the working folder", "models/./w.obj", "textures/wood.png", "../textures/wood.png", true},
        {"OBJ file in a folder reached through a link", "link/m.obj", "textures/wood.png", "../../../textures/wood.png",
         false, "deep/a/b/"},
        {"OBJ file in the folder a link leads to", "deep/a/b/n.obj", "textures/wood.png", "../../../textures/wood.png",
         false, "link/"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        qvx7_MeshEditorAddMaterial("Wood");
        Texture wood{};
        snprintf(wood.path, sizeof wood.path, "%s", row.texture);
        gMaterials[1].textures[0] = &wood;
        gMaterials[1].textureUnitMask |= 1;
        gTriangles[0].material = 1;
        qvx7_ExportToWavefrontOBJ((row.fromWorkingFolder ? std::string(row.obj) : Path(row.obj)).c_str(), 1.0f);
        const std::string material = Read(qvx7_PathWithoutExtension(Path(row.obj)) + ".mtl");
        EXPECT_NE(material.find(std::string("\nmap_Kd ") + row.written + "\n"), std::string::npos) << material;
        Empty();
        qvx7_ClearLoadedFileList();
        ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Path(row.obj).c_str(), 1.0f));
        EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{row.texture});
        if (!row.sameFolder) continue;
        Empty();
        qvx7_ClearLoadedFileList();
        const std::string obj(row.obj);
        ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Path(row.sameFolder + obj.substr(obj.rfind('/') + 1)).c_str(), 1.0f));
        EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{row.texture}) << "read through " << row.sameFolder;
    }
    ASSERT_EQ(chdir(workingFolder), 0);
}

// A material name longer than a material keeps, or a texture path longer than a line's rest holds,
// is taken cut: the OBJ file whose material file has one reads in part, after a line naming the
// material file, so that a save keeps it (two names alike in their start would otherwise merge). Lines the reader does not act on may be as long as they like.
TEST_F(ObjFile, AMaterialFileLineCutToFitReadsInPart)
{
    const std::string longText(300, 'n');
    const struct {
        const char *name;
        std::string materials;
        bool whole;
    } rows[] = {
        {"a texture path cut", "newmtl Red\nmap_Kd " + longText + ".png\n", false},
        {"a material name cut", "newmtl " + longText + "\n", false},
        {"a material name one past the name field", "newmtl Red\nnewmtl " + std::string(65, 'n') + "\n", false},
        {"a material name that fills the name field", "newmtl Red\nnewmtl " + std::string(64, 'n') + "\n", true},
        {"a name of 255 characters", "newmtl Red\nmap_Kd " + std::string(251, 't') + ".png\n", true},
        {"another line long", "newmtl Red\n# " + longText + "\nKd 1 1 1 " + longText + "\n", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        console().clear();
        Write("t.mtl", row.materials);
        EXPECT_EQ(qvx7_ImportWavefrontOBJModel(Triangle("mtllib t.mtl\nusemtl Red\nf 1 2 3\n").c_str(), 1.0f), row.whole);
        EXPECT_EQ(gNumTriangles, 1u) << "what could be read is read";
        const std::string told = "-- A material name or texture path of the material file is too long and was cut; it did "
                                 "not read whole: \"" + Path("t.mtl") + "\"";
        EXPECT_EQ(std::find(console().begin(), console().end(), told) != console().end(), !row.whole);
    }
}

// A zero byte anywhere in an OBJ file or its material file ends what is read of its line: the file
// reads in part, says so, and what could be read is read. Rows: what, the OBJ's lines after the
// triangle's vertices, the material file, the file told of.
TEST_F(ObjFile, AZeroByteReadsInPart)
{
    const std::string zero("\0", 1);
    const struct {
        const char *what;
        std::string lines, materials, told;
        uint32_t triangles;  // what could be read: a face with a damaged corner is skipped whole
    } rows[] = {
        {"in a face line", "mtllib t.mtl\nusemtl Red\nf 1/1 2/2 3/1" + zero + " 4/2\n", "newmtl Red\n", "t.obj", 0},
        {"in a usemtl name", "mtllib t.mtl\nusemtl Red" + zero + "dish\nf 1 2 3\n", "newmtl Red\n", "t.obj", 1},
        {"in a comment", "# made" + zero + "\nmtllib t.mtl\nusemtl Red\nf 1 2 3\n", "newmtl Red\n", "t.obj", 1},
        {"in a material name", "mtllib t.mtl\nusemtl Red\nf 1 2 3\n", "newmtl Red" + zero + "dish\n", "t.mtl", 1},
        {"in a texture path", "mtllib t.mtl\nusemtl Red\nf 1 2 3\n", "newmtl Red\nmap_Kd a.png" + zero + ".png\n", "t.mtl", 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Empty();
        console().clear();
        Write("t.mtl", row.materials);
        EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(Triangle(row.lines).c_str(), 1.0f));
        EXPECT_EQ(gNumTriangles, row.triangles) << "what could be read is read";
        const std::string told = "-- The file holds a zero byte, and what follows it on its line was not read; it did not "
                                 "read whole: \"" + Path(row.told) + "\"";
        EXPECT_NE(std::find(console().begin(), console().end(), told), console().end());
    }
}

// The writer writes no material name or texture path that its reader would not read back whole
// (cut at 255 characters, its leading blanks skipped): the export says which and writes nothing.
TEST_F(ObjFile, NamesAndTexturePathsThatWouldNotReadBackAreNotWritten)
{
    const std::string deep = [] {
        std::string folder;
        for (int k = 0; k < 90; k++) folder += "a/";
        return folder;
    }();
    ASSERT_EQ(system(("mkdir -p '" + Path(deep) + "' '" + Path("s") + "'").c_str()), 0);
    const std::string longest = std::string(251, 't') + ".png";
    const struct {
        const char *name;
        std::string obj;      // relative to the application folder
        const char *material;
        std::string texture;  // relative to the application folder
        const char *refused;  // what the refusal names, none when written
    } rows[] = {
        {"a texture path of 255 characters", "m.obj", "Wood", longest, nullptr},
        {"a texture path too long from a deep folder", deep + "m.obj", "Wood", "t.png", "../../"},
        {"a texture path of 256 characters", "s/n.obj", "Wood", longest.substr(2), "../ttt"},
        {"a material name beginning with a blank", "o.obj", " lead", "t.png", " lead"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        qvx7_MeshEditorAddMaterial(row.material);
        Texture texture{};
        snprintf(texture.path, sizeof texture.path, "%s", row.texture.c_str());
        gMaterials[1].textures[0] = &texture;
        gMaterials[1].textureUnitMask |= 1;
        gTriangles[0].material = 1;
        console().clear();
        const std::string obj = Path(row.obj);
        qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f);
        if (!row.refused) {
            EXPECT_TRUE(console().empty());
            Empty();
            qvx7_ClearLoadedFileList();
            EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(obj.c_str(), 1.0f));
            EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{row.texture}) << "the texture asked for by its whole name";
            continue;
        }
        EXPECT_TRUE(Read(obj).empty());
        EXPECT_TRUE(Read(qvx7_PathWithoutExtension(obj) + ".mtl").empty());
        ASSERT_EQ(console().size(), 2u);
        EXPECT_NE(console()[0].find(std::string("would not read back: \"") + row.refused), std::string::npos) << console()[0];
        EXPECT_EQ(console()[1], "-- Rename it or save elsewhere; not written: \"" + obj + "\"");
    }
}

// The material file goes in before the OBJ file, each written whole beside its place first: when
// either cannot be written (here the temporary name of the material file, "…_2.mtl", is over the file
// system's 255 bytes while the OBJ file's is not), the old OBJ file and the material file it reads
// stay as they were, and nothing else is left in the folder. "….mtl" is another OBJ file's, so the
// export takes the "_2" name: the one the old OBJ file reads, or one of its own.
TEST_F(ObjFile, AFailedExportLeavesTheOldPair)
{
    const std::string stem(237, 'o'), obj = stem + ".obj", second = stem + "_2.mtl";
    const struct {
        const char *name;
        std::string oldObj;
        bool secondThere;
    } rows[] = {
        {"the material file the old OBJ file reads", "mtllib " + second + "\nv 0 0 0\n", true},
        {"a material file of a name of its own", "mtllib other.mtl\nv 0 0 0\n", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        Write(obj, row.oldObj);
        Write(stem + ".mtl", "newmtl Another\n");
        Write("other.mtl", "newmtl Other\n");
        if (row.secondThere) Write(second, "newmtl Old\n");
        else remove(Path(second).c_str());
        const size_t files = row.secondThere ? 4 : 3;
        console().clear();
        EXPECT_FALSE(qvx7_ExportToWavefrontOBJ(Path(obj).c_str(), 1.0f));
        EXPECT_EQ(Read(Path(obj)), row.oldObj);
        EXPECT_EQ(Read(Path(stem + ".mtl")), "newmtl Another\n");
        if (row.secondThere) {
            EXPECT_EQ(Read(Path(second)), "newmtl Old\n");
        }
        ASSERT_FALSE(console().empty());
        EXPECT_EQ(console().back().rfind("-- ERROR: Could not open file", 0), 0u) << console().back();
        FILE *list = popen(("ls -A '" + root_ + "' | wc -l").c_str(), "r");
        char count[16] = "";
        ASSERT_TRUE(list && fgets(count, sizeof count, list));
        pclose(list);
        EXPECT_EQ(size_t(atoi(count)), files) << "no temporary file left";
    }
}

// An export whose OBJ file cannot go in after its material file did puts the old material file back,
// or takes its new one away: the old OBJ file reads whole with the materials it had.
TEST_F(ObjFile, AnExportWhoseObjFileFailsToGoInLeavesTheOldPair)
{
    const std::string obj = Path("pair.obj"), materials = Path("pair.mtl");
    const struct {
        const char *name;
        bool oldPair;  // the old OBJ file is an export with its material file, else a file of its own
    } rows[] = {
        {"the old material file is put back", true},
        {"the new material file is taken away", false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        remove(materials.c_str());
        Empty();
        MakeCube();
        qvx7_MeshEditorAddMaterial("Red");
        gTriangles[0].material = 1;
        if (row.oldPair) ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        else Write("pair.obj", "v 0 0 0\nv 660 0 0\nv 0 660 0\nf 1 2 3\n");
        const std::string oldObj = Read(obj), oldMaterials = row.oldPair ? Read(materials) : "";
        snprintf(gMaterials[1].name, sizeof gMaterials[1].name, "Blue");
        gRenameOntoFails = obj;
        EXPECT_FALSE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        gRenameOntoFails.clear();
        EXPECT_EQ(Read(obj), oldObj);
        struct stat info;
        if (row.oldPair) {
            EXPECT_EQ(Read(materials), oldMaterials);
        } else {
            EXPECT_NE(lstat(materials.c_str(), &info), 0) << "no material file where there was none";
        }
        FILE *list = popen(("ls -A '" + root_ + "' | wc -l").c_str(), "r");
        char count[16] = "";
        ASSERT_TRUE(list && fgets(count, sizeof count, list));
        pclose(list);
        EXPECT_EQ(atoi(count), row.oldPair ? 2 : 1) << "no temporary file left";
        Empty();
        EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(obj.c_str(), 1.0f));
        int red = 0;
        for (uint32_t t = 0; t < gNumTriangles; t++) red += strcmp(gMaterials[gTriangles[t].material].name, "Red") == 0;
        EXPECT_EQ(red, row.oldPair ? 1 : 0) << "the old OBJ file's triangles keep their materials";
    }
}

// An export over an OBJ file and its material file stopped at any of its renames (the program killed,
// the power cut) leaves the pair it replaced for the next import, which reads it whole with its
// materials, and the next export goes in with nothing of the stopped one left beside the pair. Where
// the user saved the pair again since (another program, by a new file and a rename), the next import
// reads the user's pair and leaves it as it is.
TEST_F(ObjFile, AnExportStoppedAtAnyStepLeavesTheOldPair)
{
    const std::string obj = Path("pair.obj"), materials = Path("pair.mtl");
    const struct {
        const char *name;
        std::string onto;
        bool after;
        bool userSavedSince;
    } rows[] = {
        {"before the material file goes in", materials, false, false},
        {"between the material file and the OBJ file", obj, false, false},
        {"after the OBJ file went in", obj, true, false},
        {"before the material file goes in, the user saved since", materials, false, true},
        {"between the material file and the OBJ file, the user saved since", obj, false, true},
        {"after the OBJ file went in, the user saved since", obj, true, true},
    };
    const std::string userObj = "mtllib pair.mtl\nv 0 0 0\nv 660 0 0\nv 0 660 0\nusemtl Green\nf 1 2 3\n";
    const std::string userMaterials = "newmtl Green\nKd 0 1 0\n";
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        qvx7_MeshEditorAddMaterial("Red");
        gTriangles[0].material = 1;
        ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        const std::string oldObj = Read(obj), oldMaterials = Read(materials);
        snprintf(gMaterials[1].name, sizeof gMaterials[1].name, "Blue");
        gStopOnto = row.onto, gStopAfter = row.after;
        gStopFolder = root_, gStoppedCopy = root_.substr(0, root_.size() - 1) + ".stopped";
        ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        gStopOnto.clear();
        system(("rm -rf '" + root_ + "' && mv '" + gStoppedCopy + "' '" + root_ + "'").c_str());
        if (row.userSavedSince) {
            ASSERT_EQ(rename(Write("user.mtl", userMaterials).c_str(), materials.c_str()), 0);
            ASSERT_EQ(rename(Write("user.obj", userObj).c_str(), obj.c_str()), 0);
        }
        Empty();
        EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(obj.c_str(), 1.0f));
        EXPECT_EQ(Read(obj), row.userSavedSince ? userObj : oldObj);
        EXPECT_EQ(Read(materials), row.userSavedSince ? userMaterials : oldMaterials);
        int kept = 0;
        const char *material = row.userSavedSince ? "Green" : "Red";
        for (uint32_t t = 0; t < gNumTriangles; t++) kept += strcmp(gMaterials[gTriangles[t].material].name, material) == 0;
        EXPECT_EQ(kept, 1) << "the triangle of the OBJ file in place keeps its material";
        snprintf(gMaterials[gTriangles[0].material].name, sizeof gMaterials[0].name, "Blue");
        ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f));
        FILE *list = popen(("ls -A '" + root_ + "'").c_str(), "r");
        char names[256] = "";
        ASSERT_TRUE(list);
        const size_t got = fread(names, 1, sizeof names - 1, list);
        pclose(list);
        EXPECT_EQ(std::string(names, got), "pair.mtl\npair.obj\n");
        EXPECT_NE(Read(materials).find("newmtl Blue"), std::string::npos);
    }
}

// An export writes over only the material file the OBJ file it replaces reads. A material file
// another OBJ file reads stays: the export's materials go under a name of their own, the same one
// export after export, and both OBJ files read back with their materials.
TEST_F(ObjFile, AnotherObjFilesMaterialFileIsKept)
{
    Write("a.obj", "mtllib x.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl Wall\nf 1 2 3\n");
    Write("x.mtl", "newmtl Wall\n");
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        Empty();
        MakeCube();
        qvx7_ExportToWavefrontOBJ(Path("x.obj").c_str(), 1.0f);
        EXPECT_EQ(Read(Path("x.mtl")), "newmtl Wall\n");
        EXPECT_NE(Read(Path("x.obj")).find("mtllib x_2.mtl\n"), std::string::npos);
        EXPECT_EQ(Read(Path("x_2.mtl")).rfind("# Wavefront material file", 0), 0u);
        EXPECT_TRUE(Read(Path("x_3.mtl")).empty());
    }
    Empty();
    qvx7_ClearLoadedFileList();
    EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(Path("a.obj").c_str(), 1.0f));
    ASSERT_EQ(gNumMaterials, 2u);
    EXPECT_STREQ(gMaterials[1].name, "Wall");
    EXPECT_EQ(gTriangles[0].material, 1u);
    Empty();
    EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(Path("x.obj").c_str(), 1.0f));
    EXPECT_EQ(gNumTriangles, 12u);
    EXPECT_TRUE(qvx7_FilesNotFound().empty());
}

// An OBJ or material file that holds a statement the import does not keep loads as ever, but an
// export over it would lose that statement: the export keeps the pair and names the OBJ file. What
// the import keeps (colours, shininess, normals, comments), and what the writer writes, lets the
// export replace the pair.
TEST_F(ObjFile, StatementsTheImportDoesNotKeepKeepThePairFromAnExport)
{
    const std::string kRefused = "-- Could not save the mesh: the file did not read whole; saves keep it as it is: \"";
    const struct {
        const char *name;
        std::string objLines, materialLines;  // after the vertices; after "newmtl Red"
        bool replaced;
    } rows[] = {
        {"object name", "o Car\n", "", false},
        {"group name", "g Wheel\n", "", false},
        {"smoothing", "s 1\n", "", false},
        {"vertex colour", "v 0 0 660 1 0 0\n", "", false},
        {"vertex weight", "v 0 0 660 0.5\n", "", false},
        {"vertex weight and colour", "v 0 0 660 0.2 0.3 0.4 0.9\n", "", false},
        {"opacity", "", "d 0.5\n", false},
        {"illumination model", "", "illum 2\n", false},
        {"bump map", "", "map_Bump b.png\n", false},
        {"colour of four numbers", "", "Kd 1 0 0 1\n", false},
        {"colour of a word", "", "Kd spectral red.rfl\n", false},
        {"colour that is not finite", "", "Kd inf 0 0\n", false},
        {"colour with a hexadecimal number", "", "Kd 0x1 0 0\n", false},
        {"texture coordinate with a depth", "vt 0.5 0.5 0.25\n", "", false},
        {"texture coordinate of four numbers", "vt 0.5 0.5 0 0\n", "", false},
        {"texture coordinate with a depth of 0", "vt 0.5 0.5 0\nvt 0.5 0.5 -0.0\n", "", true},
        {"shininess beyond what drawing takes", "", "Ns 500\n", false},
        {"colour longer than a line holds", "", "Kd 0.5 0.5 0." + std::string(300, '0') + "1\n", false},
        {"colour given twice", "", "Kd 1 0 0\nKd 0 1 0\n", false},
        {"ambient colour given twice", "", "Ka 0 0 0\nKd 1 0 0\nKa 0 0 0\n", false},
        {"specular colour given twice", "", "Ks 1 1 1\nKs 1 1 1\n", false},
        {"shininess given twice", "", "Ns 10\nNs 20\n", false},
        {"texture given twice", "", "map_Kd u.png\nmap_Kd t.png\n", false},
        {"a setting not kept given twice", "", "d 0.5\nd 0.5\n", false},
        {"colours, shininess, normals and comments", "vn 0 0 1\n# made by hand\n\n",
         "Ka 0.1 0 0\nKd 0.9 0.1 0.1\nKs 0.5 0.5 0.5\nNs 80\n# shiny\n", true},
        {"each setting once in each of two materials", "",
         "Kd 1 0 0\nNs 10\nmap_Kd t.png\nnewmtl Blue\nKd 0 0 1\nNs 10\nmap_Kd t.png\n", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const std::string obj = Write("r.obj", "mtllib r.mtl\nv 0 0 0\nv 660 0 0\nv 0 660 0\n" + row.objLines + "usemtl Red\nf 1 2 3\n");
        const std::string materials = "newmtl Red\n" + row.materialLines;
        Write("r.mtl", materials);
        Empty();
        TexturesThere({"t.png", "u.png"});
        qvx7_ClearLoadedFileList();
        EXPECT_TRUE(qvx7_ImportWavefrontOBJModel(obj.c_str(), 1.0f)) << "the mesh loads as ever";
        ASSERT_EQ(gNumTriangles, 1u);
        console().clear();
        EXPECT_EQ(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f), row.replaced);
        EXPECT_EQ(Read(Path("r.mtl")) == materials, !row.replaced);
        if (!row.replaced) {
            EXPECT_EQ(console(), std::vector<std::string>{kRefused + obj + "\""});
        }
    }
    // A setting given twice loads its last, as ever.
    Write("r.mtl", "newmtl Red\nKd 1 0 0\nKd 0 1 0\nNs 10\nNs 20\n");
    Empty();
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Write("r.obj", "mtllib r.mtl\nv 0 0 0\nv 660 0 0\nv 0 660 0\nusemtl Red\nf 1 2 3\n").c_str(), 1.0f));
    const Material &red = gMaterials[gTriangles[0].material];
    EXPECT_EQ(std::vector<float>(red.diffuse, red.diffuse + 3), std::vector<float>({0.0f, 1.0f, 0.0f}));
    EXPECT_EQ(red.shininess, 20.0f);
    // A mixed face reads in part as well, and is kept so.
    const std::string mixed = Write("m.obj", "v 0 0 0\nv 660 0 0\nv 0 660 0\nvt 0 0\nvt 1 0\nvt 0 1\nf 1 2/2 3/3\n");
    Empty();
    EXPECT_FALSE(qvx7_ImportWavefrontOBJModel(mixed.c_str(), 1.0f));
    EXPECT_FALSE(qvx7_ExportToWavefrontOBJ(mixed.c_str(), 1.0f));
    EXPECT_NE(Read(mixed).find("f 1 2/2 3/3\n"), std::string::npos);
}

// A material's ambient, diffuse and specular colours and its shininess go out with it and come back
// as the same floats; a value that would not read back keeps the export from writing anything.
TEST_F(ObjFile, MaterialColoursAndShininessReadBackAsWritten)
{
    MakeCube();
    qvx7_MeshEditorAddMaterial("Brick");
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = t % 2;
    const float ambient[3] = {0.1f, 0.0f, 1.0f / 3.0f}, diffuse[3] = {0.2f, 0.4f, 0.6f}, specular[3] = {1.5f, 0.0f, 0.7f};
    memcpy(gMaterials[1].ambient, ambient, sizeof ambient);
    memcpy(gMaterials[1].diffuse, diffuse, sizeof diffuse);
    memcpy(gMaterials[1].specular, specular, sizeof specular);
    gMaterials[1].shininess = 96.5f;
    ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(Path("c.obj").c_str(), 1.0f));
    Empty();
    ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(Path("c.obj").c_str(), 1.0f));
    const uint32_t brick = qvx7_GetMaterialNumberByName("Brick");
    ASSERT_STREQ(gMaterials[brick].name, "Brick");
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(gMaterials[brick].ambient[k], ambient[k]) << k;
        EXPECT_EQ(gMaterials[brick].diffuse[k], diffuse[k]) << k;
        EXPECT_EQ(gMaterials[brick].specular[k], specular[k]) << k;
    }
    EXPECT_EQ(gMaterials[brick].shininess, 96.5f);
    // The pair it wrote is one it may replace.
    EXPECT_TRUE(qvx7_ExportToWavefrontOBJ(Path("c.obj").c_str(), 1.0f));

    const std::string before = Read(Path("c.mtl"));
    const struct {
        const char *name;
        float *value;
        float set;
    } rows[] = {
        {"diffuse not a number", &gMaterials[brick].diffuse[1], NAN},
        {"ambient infinite", &gMaterials[brick].ambient[0], INFINITY},
        {"shininess beyond drawing", &gMaterials[brick].shininess, 200.0f},
        {"diffuse seen through", &gMaterials[brick].diffuse[3], 0.5f},
        {"ambient alpha below 1", &gMaterials[brick].ambient[3], 0.25f},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const float was = *row.value;
        *row.value = row.set;
        console().clear();
        EXPECT_FALSE(qvx7_ExportToWavefrontOBJ(Path("c.obj").c_str(), 1.0f));
        EXPECT_EQ(Read(Path("c.mtl")), before);
        EXPECT_EQ(console().size(), 2u);
        *row.value = was;
    }
}

// The reader puts the faces of a usemtl name on the first material of that name. Two used materials of
// one name (two models each with its own "Red") are written only when they write the same; else the
// export is refused with the 3DS export's lines and writes nothing. An unused one of a used one's name
// is left out, so the faces read back on the material they had.
TEST_F(ObjFile, TwoMaterialsOfOneNameAreWrittenOnlyWhenTheyReadBackAlike)
{
    Texture brick{}, stone{};
    snprintf(brick.path, sizeof brick.path, "brick.png");
    snprintf(stone.path, sizeof stone.path, "stone.png");
    const struct {
        const char *name;
        Texture *first, *second;
        float secondRed;
        bool firstUsed, secondUsed, written;
    } rows[] = {
        {"both used, alike", &brick, &brick, 0.8f, true, true, true},
        {"both used, other textures", &brick, &stone, 0.8f, true, true, false},
        {"both used, other colours", nullptr, nullptr, 0.5f, true, true, false},
        {"the first unused, the second other", &brick, &stone, 0.5f, false, true, true},
        {"the second unused", &brick, &stone, 0.5f, true, false, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        Texture *textures[2] = {row.first, row.second};
        for (Texture *texture : textures) {
            Material *m = qvx7_MeshEditorAddMaterial("Red");
            m->textures[0] = texture;
            if (texture) m->textureUnitMask |= 1;
        }
        gMaterials[2].diffuse[0] = row.secondRed;
        const bool used[3] = {true, row.firstUsed, row.secondUsed};
        for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = used[1 + t % 2] ? 1 + t % 2 : 0;
        const std::string obj = Path("red.obj");
        unlink(obj.c_str());
        unlink(Path("red.mtl").c_str());
        console().clear();
        EXPECT_EQ(qvx7_ExportToWavefrontOBJ(obj.c_str(), 1.0f), row.written);
        EXPECT_EQ(Read(obj).empty(), !row.written);
        EXPECT_EQ(Read(Path("red.mtl")).empty(), !row.written);
        if (row.written) {
            uint32_t secondFaces = 0;
            for (uint32_t t = 0; t < gNumTriangles; t++) secondFaces += gTriangles[t].material == 2;
            Empty();
            ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(obj.c_str(), 1.0f));
            uint32_t faces = 0;
            for (uint32_t t = 0; t < gNumTriangles; t++) faces += gMaterials[gTriangles[t].material].diffuse[0] == row.secondRed;
            if (row.secondRed != 0.8f) EXPECT_EQ(faces, secondFaces) << "the second's faces keep its colour";
            continue;
        }
        ASSERT_EQ(console().size(), 2u);
        EXPECT_EQ(console()[0], "-- Not written: an OBJ file tells materials by name, and the mesh uses two materials of this "
                                "name with different colours or textures: \"Red\"");
        EXPECT_EQ(console()[1], "-- Rename one and save again; not written: \"" + obj + "\"");
    }
}

// An OBJ file beside the one an export replaces may read the same material file, under any name that
// finds it: it stays as it is for that file, and the export's materials go under a name of their own.
TEST_F(ObjFile, AMaterialFileAnotherObjFileBesideItReadsIsKept)
{
    const std::string triangle = "v 0 0 0\nv 660 0 0\nv 0 660 0\nusemtl Brick\nf 1 2 3\n", materials = "newmtl Brick\nKd 1 0 0\n";
    Write("a.mtl", materials);
    ASSERT_EQ(mkdir(Path("f").c_str(), 0755), 0);
    const struct {
        const char *name;
        std::string other;  // b.obj
        bool kept;
    } rows[] = {
        {"named by the other's mtllib", "mtllib a.mtl\n" + triangle, true},
        {"named among others", "mtllib x.mtl a.mtl\n" + triangle, true},
        {"named from the folder as ./a.mtl", "mtllib ./a.mtl\n" + triangle, true},
        {"named through a folder and back", "mtllib f/../a.mtl\n" + triangle, true},
        {"named another way among others", "mtllib x.mtl ./a.mtl\n" + triangle, true},
        {"the other reads its own", "mtllib b.mtl\n" + triangle, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Write("a.mtl", materials);
        unlink(Path("a_2.mtl").c_str());
        const std::string a = Write("a.obj", "mtllib a.mtl\n" + triangle), b = Write("b.obj", row.other);
        Write("b.mtl", materials);
        Write("x.mtl", "");
        Empty();
        ASSERT_TRUE(qvx7_ImportWavefrontOBJModel(a.c_str(), 1.0f));
        snprintf(gMaterials[1].name, sizeof gMaterials[1].name, "Stone");
        ASSERT_TRUE(qvx7_ExportToWavefrontOBJ(a.c_str(), 1.0f));
        EXPECT_EQ(Read(Path("a.mtl")) == materials, row.kept);
        EXPECT_EQ(Read(a).find(row.kept ? "mtllib a_2.mtl\n" : "mtllib a.mtl\n") != std::string::npos, true);
        Empty();
        EXPECT_EQ(qvx7_ImportWavefrontOBJModel(b.c_str(), 1.0f), true);
    }
}
