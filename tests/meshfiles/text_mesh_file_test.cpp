// Tests of the Coalesce and meshwork readers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mesh_file_fixture.h"
#include "meshfiles/coalesce_file.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/meshwork_file.h"

namespace {

// Three vertices, a triangle of texture 3 and one naming vertex 5; CR LF line ends, no last break.
const char kCoalesce[] =
    "Coalesce\r\nVERTICES\t3\r\n0\t0\t0\t\r\n660\t0\t0\r\n0\t1320\t-660\r\nTRIANGLES\t2\r\n"
    "0\t1\t2\t3\r\n0 0.25 1 0 0.5 1\r\n0\t1\t5\t0\r\n0 0 0 0 0 0";

// Four vertices with bone codes, five edges, block 0 planar along y (size 1320 centred on 0), block 1
// with UV lines, then the triangle texture list that hides the second triangle.
const char kMeshwork[] =
    "Mesh\t1\t1\r"
    "header\r"
    "10\t0\t0\t0\tHEAD\tNone\t100\tROOT\r"
    "11\t660\t0\t0\tHEAD\r"
    "12\t660\t0\t660\r"
    "13\t0\t0\t660\tLONGCODE\r"
    "EDGES\r"
    "0\t1\r1\t2\r2\t0\r2\t3\r3\t0\r"
    "MATERIAL floor\t0\t0\t0\t0\t1\t0\t1\t0\t0\t0\t1320\t1320\t1320\t0\r"
    "0\t1\t2\r"
    "MATERIAL\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r"
    "0\t2\t3\r"
    "UVS\r"
    "0\t0.5\t0.25\r"
    "3\t1\t1\r"
    "END\r"
    "T3D_TEXTURES\r"
    "7\t0,0\t1,0\t1,1\tn\r"
    "8\t0.5,0.5\t0,1\t1,1\tvis\r"
    "FILES\r"
    "END\r";

}  // namespace

// Every test below runs on the shared MeshFileTest fixture, whose Write, Empty, console, Path and
// mesh checks they use; its reader calls change the global vertex, edge and triangle arrays.
class TextMeshFile : public MeshFileTest {};

TEST_F(TextMeshFile, CoalesceVerticesTrianglesTextureNumbersAndSkippedEntries)
{
    // One vertex is placed before the import, so the file's vertices land from index 1 on: 4
    // vertices in all, and the triangle's corners 0, 1 and 2 read as 1, 2 and 3.
    qvx7_NewVertex(9, 9, 9);
    // Positions are divided by 660 and multiplied by the scale: x 660 at scale 2 gives 2, y 1320
    // gives 4 and z -660 gives -2. Only the first triangle is kept, and its three edges with it.
    EXPECT_FALSE(qvx7_ImportCoalesceModel(Write("ship.txt", kCoalesce).c_str(), 2.0f));  // the bad triangle
    ASSERT_EQ(gNumVertices, 4u);
    EXPECT_FLOAT_EQ(gVertices[2].x, 2.0f);
    EXPECT_FLOAT_EQ(gVertices[3].y, 4.0f);
    EXPECT_FLOAT_EQ(gVertices[3].z, -2.0f);  // no axis swapped
    EXPECT_TRUE(gVertices[3].selected);
    ASSERT_EQ(gNumTriangles, 1u);
    EXPECT_EQ(gNumEdges, 3u);
    const MeshTriangle &t = gTriangles[0];
    EXPECT_EQ(t.vertices[0], 1u);
    EXPECT_EQ(t.vertices[2], 3u);
    EXPECT_EQ(t.material, 3u);  // the texture number, though the level has one material
    EXPECT_FLOAT_EQ(t.u[1], 1.0f);
    // The coordinate line holds u and v for each corner in turn, and v is stored as 1 minus the
    // file's value: 0.25 becomes 0.75 and 1 becomes 0.
    EXPECT_FLOAT_EQ(t.v[0], 0.75f);
    EXPECT_FLOAT_EQ(t.v[2], 0.0f);
    // The image asked for is named by the file's path followed by the texture number and ".png".
    EXPECT_NE(console().back().find("ship.txt3.png"), std::string::npos);  // its image is asked for

    // Each damaged file makes the import return false. The triangle count shows what was still
    // kept: a triangle count past the end keeps the one triangle present, and a vertex count past
    // the end keeps none.
    const struct {
        const char *name, *text;
        uint32_t triangles;
    } rows[] = {
        {"texture number beyond 31", "Coalesce\nVERTICES 3\n0 0 0\n1 0 0\n0 1 0\nTRIANGLES 1\n0 1 2 32\n0 0 0 0 0 0\n", 0},
        {"negative vertex number", "Coalesce\nVERTICES 3\n0 0 0\n1 0 0\n0 1 0\nTRIANGLES 1\n0 -1 2 0\n0 0 0 0 0 0\n", 0},
        {"vertex count past the end", "Coalesce\nVERTICES 99999999\n0 0 0\n", 0},
        {"triangle count past the end", "Coalesce\nVERTICES 3\n0 0 0\n1 0 0\n0 1 0\nTRIANGLES 4000000000\n0 1 2 0\n0 0 0 0 0 0\n", 1},
        {"no counts", "Coalesce\n", 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        EXPECT_FALSE(qvx7_ImportCoalesceModel(Write("c.txt", row.text).c_str(), 1.0f));
        EXPECT_EQ(gNumTriangles, row.triangles);
        ExpectMeshConsistent();
    }
    // A first line with more than the word, and zero vertices, are rejected with this exact
    // message.
    EXPECT_FALSE(qvx7_ImportCoalesceModel(Write("c.txt", "Coalesce 2\nVERTICES 0\n").c_str(), 1.0f));
    EXPECT_EQ(console().back(), "-- This is no valid Coalesce model:  \"" + Path("c.txt") + "\"");
}

TEST_F(TextMeshFile, MeshworkVerticesEdgesBlocksUVLinesAndTextureList)
{
    // The vertex already there is selected. After the import it is not, while the read vertices
    // are, so an import replaces the selection.
    qvx7_NewVertex(9, 9, 9);
    gVertices[0].selected = 1;
    gSwapTextureV = 0;
    // Scale 0.5 turns x 660 into 0.5. The answer is false because of LONGCODE, yet all four
    // vertices are still read.
    ASSERT_FALSE(qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", kMeshwork).c_str(), 0.5f, false));  // LONGCODE

    ASSERT_EQ(gNumVertices, 5u);
    EXPECT_FALSE(gVertices[0].selected);
    EXPECT_TRUE(gVertices[1].selected);
    EXPECT_EQ(gVertices[1].index, 10u);  // the file's number
    EXPECT_FLOAT_EQ(gVertices[2].x, 0.5f);
    EXPECT_STREQ(gVertices[1].boneCode, "HEAD");
    EXPECT_TRUE(gVertices[1].isBoneJoint);
    EXPECT_STREQ(gVertices[1].parentBoneCode, "ROOT");
    EXPECT_FALSE(gVertices[2].isBoneJoint);
    EXPECT_STREQ(gVertices[4].boneCode, "None");  // a code of more than four characters is none
    EXPECT_EQ(gNumEdges, 5u);
    // The file's edge "2 3" is shifted by the one vertex placed before the import, so it starts at
    // 3.
    EXPECT_EQ(gEdges[3].a, 3u);

    ASSERT_EQ(gNumTriangles, 2u);
    const MeshTriangle &floor = gTriangles[0], &second = gTriangles[1];
    // Each block's number becomes its triangles' material: the first block gives 0 and the second
    // 1.
    EXPECT_EQ(floor.material, 0u);
    EXPECT_EQ(second.material, 1u);
    EXPECT_FLOAT_EQ(floor.u[2], 1.0f);  // the list's values stand
    EXPECT_FLOAT_EQ(second.u[0], 0.5f);
    EXPECT_FALSE(floor.hidden);
    EXPECT_TRUE(second.hidden);  // "i" among the first three characters of the flags
}

TEST_F(TextMeshFile, MeshworkProjectionUsesScaledCoordinatesAndUVLinesFeedTheirBlock)
{
    std::string text = kMeshwork;
    // Cutting the text at the texture list leaves the blocks' own mapping and UV lines as the only
    // source of coordinates.
    text.erase(text.find("T3D_TEXTURES"));  // keep the blocks' own coordinates
    gSwapTextureV = 1;
    ASSERT_FALSE(qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", text).c_str(), 2.0f, true));
    // Planar along y: u from x, v from z, each (c - (centre - size / 2)) / size, then v turned. Vertex 1
    // stands at x = 2 engine units, 1320 in the projection's units.
    const MeshTriangle &floor = gTriangles[0];
    // Vertex 1 has x 2 in engine units, which is 1320 in projection units. With centre 0 and size
    // 1320, u = (1320 - (0 - 660)) / 1320 = 1.5.
    EXPECT_FLOAT_EQ(floor.u[1], 1.5f);
    EXPECT_FLOAT_EQ(floor.v[1], 0.5f);
    // Vertex 2 has z 660, so the projection gives (660 + 660) / 1320 = 1.5, and the turn gives 1 -
    // 1.5. Vertex 1 has z 0, which gives 0.5, and turned it stays 0.5.
    EXPECT_FLOAT_EQ(floor.v[2], 1.0f - 1.5f);
    // The UV lines: vertex 0 at (0.5, 1 - 0.25), vertex 3 at (1, 0); vertex 2 keeps (0, 0).
    const MeshTriangle &second = gTriangles[1];
    // The corners follow the face line "0 2 3", so the middle corner is vertex 2, which no UV line
    // names.
    const float u[3] = {0.5f, 0.0f, 1.0f}, v[3] = {0.75f, 0.0f, 0.0f};
    for (int k = 0; k < 3; k++) {
        EXPECT_FLOAT_EQ(second.u[k], u[k]) << k;
        EXPECT_FLOAT_EQ(second.v[k], v[k]) << k;
    }
    gSwapTextureV = 0;
}

TEST_F(TextMeshFile, MeshworkDamageIsReportedAndTruncationIsSafe)
{
    // This header is refused outright, with this message.
    EXPECT_FALSE(qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", "Mesh\t1\t2\r").c_str(), 1.0f, false));
    EXPECT_EQ(console().back(), "-- Not a valid meshwork file:  \"" + Path("m.msh") + "\"");
    Empty();
    // The only edge and the only face name vertices past the single one read, so neither is kept.
    const std::string bad = "Mesh\t1\t1\rh\r0\t0\t0\t0\rE\r0\t4\rMATERIAL\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r0\t0\t9\rEND\r";
    EXPECT_FALSE(qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", bad).c_str(), 1.0f, false));
    EXPECT_EQ(gNumEdges, 0u);
    EXPECT_EQ(gNumTriangles, 0u);
    Empty();
    // Huge mapping numbers still let the block's triangle load, and the import reports success.
    const std::string hugeMode = "Mesh\t1\t1\rh\r0\t0\t0\t0\rE\rMATERIAL\t0\t0\t0\t0\t1e22\t0\t7e30\t0\t0\t0\t1\t1\t1\t0\r0\t0\t0\rEND\r";
    EXPECT_TRUE(qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", hugeMode).c_str(), 1.0f, false));
    EXPECT_EQ(gNumTriangles, 1u);

    const std::string whole = kMeshwork;
    // Each length from 0 to one short of the whole file is read, so the file is cut mid-number,
    // mid-line and mid-section. The answer is ignored; only the mesh's consistency is checked.
    for (size_t n = 0; n < whole.size(); n++) {
        Empty();
        qvx7_LoadTrianglesFromMeshworkModel(Write("m.msh", whole.substr(0, n)).c_str(), 1.0f, false);
        ExpectMeshConsistent(8);  // block numbers stand as materials
    }
}

TEST_F(TextMeshFile, ImportRecognisesBothByTheirFirstBytes)
{
    std::string good = kMeshwork;
    // Swapping LONGCODE for a four-letter code lets the meshwork read report success.
    good.replace(good.find("LONGCODE"), 8, "TAIL");
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(Write("m.msh", good).c_str(), 1.0f), 1);
    EXPECT_EQ(qvx7_ImportModelWithAutoDetect(
                  Write("c.txt", "Coalesce\nVERTICES 3\n0 0 0\n1 0 0\n0 1 0\nTRIANGLES 1\n0 1 2 0\n0 0 0 0 0 0\n").c_str(), 1.0f),
              1);
    // No Empty call comes between the two imports, so the Coalesce triangle is added to the
    // meshwork's two: 2 + 1 = 3.
    EXPECT_EQ(gNumTriangles, 3u);
}

// What the import reads past or leaves out keeps the file from an export over it, which would lose it;
// faces left out (a ninth block, a fourth corner, a triangle past the count) leave the file read in
// part too. A file of only what the import keeps is replaced.
TEST_F(TextMeshFile, WhatTheImportDoesNotKeepKeepsTheFileFromAnExport)
{
    // Three vertices, with an "h" header line; each block adds one triangle over vertices 0, 1 and
    // 2.
    const std::string vertices = "Mesh\t1\t1\rh\r0\t0\t0\t0\r1\t660\t0\t0\r2\t0\t660\t0\r";
    const std::string block = "MATERIAL\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\r0\t1\t2\r";
    std::string nine;
    for (int b = 0; b < 9; b++) nine += block;
    const std::string coalesce = "Coalesce\nVERTICES 3\n0 0 0\n660 0 0\n0 660 0\nTRIANGLES 1\n0 1 2 0\n0 0 1 0 0 1\n";
    // The copy is changed at the first place the text occurs and then returned.
    const auto replace = [](std::string text, const char *from, const char *to) {
        return text.replace(text.find(from), strlen(from), to);
    };
    const struct {
        const char *name, *file;
        std::string text;
        bool whole;  // the import's answer
        const char *export_;
    } rows[] = {
        {"meshwork of only what the import keeps", "m.msh", vertices + "E\r0\t1\r" + block + "END\r", true, "replaced"},
        {"meshwork: a ninth block", "m.msh", vertices + "E\r" + nine + "END\r", false, "kept"},
        {"meshwork: a face's fourth corner", "m.msh", vertices + "E\r" + replace(block, "0\t1\t2\r", "0\t1\t2\t0\r") + "END\r",
         false, "kept"},
        {"meshwork: a block's name", "m.msh", vertices + "E\r" + replace(block, "MATERIAL\t", "MATERIAL wood\t") + "END\r", true,
         "kept"},
        {"meshwork: a mapping other than planar", "m.msh",
         vertices + "E\r" + replace(block, "0\t0\t0\t0\t0\t0\t0", "0\t0\t0\t0\t2\t0\t0") + "END\r", true, "kept"},
        {"meshwork: a vertex's words past its bone code", "m.msh",
         replace(vertices, "0\t0\t0\t0\r", "0\t0\t0\t0\tHEAD\tNone\t100\tROOT\r") + "E\r" + block + "END\r", true, "kept"},
        {"meshwork: a number past an edge's two", "m.msh", vertices + "E\r0\t1\t2\r" + block + "END\r", true, "kept"},
        {"meshwork: a UV line's third number", "m.msh", vertices + "E\r" + block + "UVS\r0\t0.5\t0.5\t9\rEND\r", true, "kept"},
        {"meshwork: lines behind the blocks", "m.msh", vertices + "E\r" + block + "END\rnotes\r", true, "kept"},
        {"meshwork: words behind a block line's numbers", "m.msh",
         vertices + "E\r" + replace(block, "0\t0\r", "0\t0\t77\tkeep these words\r") + "END\r", true, "kept"},
        {"meshwork: a texture list of only what the import keeps", "m.msh",
         vertices + "E\r" + block + "END\rT3D_TEXTURES\r0\t0,0\t1,0\t1,1\tn\rFILES\rEND\r", true, "replaced"},
        {"meshwork: a texture list's line without a tab", "m.msh",
         vertices + "E\r" + block + "END\rT3D_TEXTURES\r0\t0,0\t1,0\t1,1\tn\rFILES\rmy notes on this model\rEND\r", true,
         "kept"},
        {"meshwork: words behind a triangle's flags", "m.msh",
         vertices + "E\r" + block + "END\rT3D_TEXTURES\r0\t0,0\t1,0\t1,1\tn\tmore\rFILES\rEND\r", true, "kept"},
        {"meshwork: more texture-list triangles than triangles", "m.msh",
         vertices + "E\r" + block + "END\rT3D_TEXTURES\r0\t0,0\t1,0\t1,1\tn\r1 0,0 1,0 1,1 n\rFILES\rEND\r", true,
         "kept"},
        {"Coalesce of only what the import keeps", "c.coa", coalesce, true, "replaced"},
        {"Coalesce: a triangle past its count", "c.coa", coalesce + "0 2 1 0\n0 0 0 1 1 0\n", false, "kept"},
        {"Coalesce: a vertex's fourth number", "c.coa", replace(coalesce, "660 0 0\n", "660 0 0 1\n"), true, "kept"},
        {"Coalesce: a triangle's fifth number", "c.coa", replace(coalesce, "0 1 2 0\n", "0 1 2 0 7\n"), true, "kept"},
        {"Coalesce: numbers behind the vertex count", "c.coa", replace(coalesce, "VERTICES 3\n", "VERTICES 3 99 98\n"), true,
         "kept"},
        {"Coalesce: numbers behind the triangle count", "c.coa", replace(coalesce, "TRIANGLES 1\n", "TRIANGLES 1 7 7 7\n"), true,
         "kept"},
        {"Coalesce: a coordinate line's seventh number", "c.coa", replace(coalesce, "0 0 1 0 0 1\n", "0 0 1 0 0 1 5\n"), true,
         "kept"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        // The name follows the pattern seen earlier, path plus texture number plus ".png", for the
        // Coalesce rows' texture 0.
        TexturesThere({"c.coa0.png"});
        const std::string path = Write(row.file, row.text);
        // The import's answer and the export's choice differ: many rows report a whole read yet
        // still keep the file, because of things the import reads past.
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), row.whole ? 1 : 0);
        // Every row, even one read in part, yields at least one triangle, so a kept file is never
        // explained by an empty mesh.
        EXPECT_GT(gNumTriangles, 0u);
        EXPECT_EQ(ExportOver(path), row.export_);
    }
}
