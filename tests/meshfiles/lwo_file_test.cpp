// Tests of the LWO2 and LWOB reader.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "mesh_file_fixture.h"
#include "meshfiles/lwo_file.h"
#include "meshfiles/mesh_import.h"

namespace {

// Keeps the low 16 bits of x as two bytes, high byte first, so 0x1234 gives "\x12\x34"; any higher
// bits are dropped, as the file's big-endian fields need.
std::string B16(uint32_t x) { return std::string{(char)(x >> 8 & 255), (char)(x & 255)}; }
// Four big-endian bytes made of the high half and then the low half, both through B16.
std::string B32(uint32_t x) { return B16(x >> 16) + B16(x & 0xFFFF); }
std::string BF(float f)
{
    // The float's bit pattern is copied into an integer with memcpy rather than a pointer cast, so
    // it can be written out in big-endian byte order like any other 32-bit field.
    uint32_t u;
    memcpy(&u, &f, 4);
    return B32(u);
}
// A zero-terminated name padded to an even length.
std::string Name(const std::string &s) { return s + std::string(s.size() % 2 ? 1 : 2, '\0'); }
// A top-level chunk: a four-character id, a 32-bit big-endian length of the data alone, then the
// data; no pad byte is added, so callers keep data even-sized where a reader would expect padding.
std::string Chunk(const char *id, const std::string &data) { return id + B32((uint32_t)data.size()) + data; }
// A sub-chunk as found inside SURF and BLOK: like Chunk but with a 16-bit length, so data over
// 65535 bytes would have its length cut.
std::string Sub(const char *id, const std::string &data) { return id + B16((uint32_t)data.size()) + data; }
std::string Form(const char *type, const std::string &chunks)
{
    // The FORM length counts the four type bytes plus the chunks but not "FORM" or the length
    // field itself, so a file's whole size is that length plus 8.
    return "FORM" + B32((uint32_t)chunks.size() + 4) + type + chunks;
}

// Every three floats make one point of 12 bytes; callers pass x, y, z in turn.
std::string Points(std::initializer_list<float> xyz)
{
    std::string data;
    for (float f : xyz) data += BF(f);
    return Chunk("PNTS", data);
}
// Polygons given as lists of point numbers; the older layout adds a surface number after each.
std::string Polygons(std::initializer_list<std::initializer_list<uint32_t>> polygons, bool lwo2 = true)
{
    // Only the newer layout starts the polygon data with the "FACE" type; the older one has no
    // type field.
    std::string data = lwo2 ? "FACE" : "";
    for (const auto &p : polygons) {
        // Each polygon is its corner count followed by one 16-bit point number per corner, so only
        // the 2-byte form of point numbers is produced here.
        data += B16((uint32_t)p.size());
        for (uint32_t n : p) data += B16(n);
        // Every polygon in the older layout gets surface number 1.
        if (!lwo2) data += B16(1);
    }
    return Chunk("POLS", data);
}
std::string UVs(const char *name, std::initializer_list<std::initializer_list<float>> entries)  // point, u, v
{
    // A TXUV map has dimension 2, then its padded name, then entries.
    std::string data = "TXUV" + B16(2) + Name(name);
    for (const auto &e : entries) {
        auto it = e.begin();
        // Each entry is the point number as 16 bits, then u and v as floats.
        data += B16((uint32_t)it[0]) + BF(it[1]) + BF(it[2]);
    }
    return Chunk("VMAP", data);
}
std::string Tags(std::initializer_list<std::initializer_list<uint32_t>> pairs)  // polygon, tag
{
    // Polygon tags of type SURF pair a polygon number with an index into the TAGS chunk.
    std::string data = "SURF";
    for (const auto &p : pairs) data += B16(p.begin()[0]) + B16(p.begin()[1]);
    return Chunk("PTAG", data);
}
// A surface built on no other (parent "") or on the surface named `parent`.
std::string Surface(const char *name, const std::string &block, const char *parent = "")
{
    // Each surface from here gets a colour sub-chunk with envelope 0 and one block whose IMAP
    // header has the channel COLR, followed by the caller's own block sub-chunks.
    return Chunk("SURF", Name(name) + Name(parent) + Sub("COLR", BF(1) + BF(0) + BF(0) + B16(0)) +
                             Sub("BLOK", Sub("IMAP", Name("\x80") + Sub("CHAN", "COLR")) + block));
}
std::string Planar(uint32_t projection, uint32_t axis, float size)
{
    // The texture map puts its centre at the origin and gives all three axes the same size, each
    // with envelope 0.
    return Sub("PROJ", B16(projection)) + Sub("AXIS", B16(axis)) +
           Sub("TMAP", Sub("CNTR", BF(0) + BF(0) + BF(0) + B16(0)) + Sub("SIZE", BF(size) + BF(size) + BF(size) + B16(0)));
}

// Points 0 to 3 of a unit square in the file's x-y plane; triangle (0, 1, 2), a quad, triangle
// (0, 2, 3); the first in surface "Red" mapped by UV map "uv", the second in "Blue" planar along y.
std::string SquareFile()
{
    // TAGS makes "Blue" tag 0 and "Red" tag 1, so Tags({{0, 1}, {2, 0}}) puts polygon 0 on Red and
    // polygon 2 on Blue while the quad has no tag; the VMAD entry gives point 2 of polygon 0 the
    // value (0.5, 0.25).
    return Form("LWO2", Chunk("TAGS", Name("Blue") + Name("Red")) + Chunk("LAYR", std::string(18, '\0')) +
                            Points({0, 0, 0, 660, 0, 0, 660, 660, 0, 0, 660, 660}) +
                            Polygons({{0, 1, 2}, {0, 1, 2, 3}, {0, 2, 3}}) + Tags({{0, 1}, {2, 0}}) +
                            UVs("uv", {{0, 0.0f, 0.0f}, {1, 1.0f, 0.0f}, {2, 1.0f, 1.0f}, {3, 0.0f, 1.0f}}) +
                            Chunk("VMAD", "TXUV" + B16(2) + Name("uv") + B16(2) + B16(0) + BF(0.5f) + BF(0.25f)) +
                            Surface("Red", Sub("PROJ", B16(5)) + Sub("VMAP", Name("uv"))) +
                            Surface("Blue", Planar(0, 1, 1320)));
}

}  // namespace

// Gives every test the same reader call, writing the bytes to "t.lwo" in the fixture's directory
// first.
class LightwaveFile : public MeshFileTest {
  protected:
    bool Import(const std::string &bytes, float scale = 1.0f)
    {
        // Write returns the path of the file it made; the answer is the reader's, true only when
        // the whole file was taken in.
        return qvx7_ImportLightwaveModel(Write("t.lwo", bytes).c_str(), scale);
    }
};

TEST_F(LightwaveFile, TrianglesSurfacesUVMapsAndPlanarProjection)
{
    // A vertex made before the import shows that imported points are appended: the file's point k
    // becomes mesh vertex k + 1.
    qvx7_NewVertex(9, 9, 9);
    // Scale 2 with x = 660 expected as 2.0 means each file unit is multiplied by scale / 660 here.
    ASSERT_FALSE(Import(SquareFile(), 2.0f));  // the quad: the mesh holds triangles only

    ASSERT_EQ(gNumVertices, 5u);
    EXPECT_FLOAT_EQ(gVertices[3].x, 2.0f);
    EXPECT_FLOAT_EQ(gVertices[3].y, 2.0f);
    // Point 3 lies at z = 660, so after negation and scaling it is at -2.
    EXPECT_FLOAT_EQ(gVertices[4].z, -2.0f);  // z is negated
    EXPECT_TRUE(gVertices[4].selected);

    ASSERT_EQ(gNumTriangles, 2u);  // the quad makes nothing but is counted
    EXPECT_EQ(gNumEdges, 6u);
    const MeshTriangle &red = gTriangles[0], &blue = gTriangles[1];
    // Polygon 0 is (0, 1, 2) in the file; as mesh vertices (file point + 1) its corners come out
    // as points 1, 0, 2, so the corner order is changed on import.
    EXPECT_EQ(red.vertices[0], 2u);  // corner 0 from the second point
    EXPECT_EQ(red.vertices[1], 1u);
    EXPECT_EQ(red.vertices[2], 3u);

    // Material 0 is one the level already holds; Red and Blue are added after it in the order the
    // test expects.
    ASSERT_EQ(gNumMaterials, 3u);
    EXPECT_STREQ(gMaterials[1].name, "Red");
    EXPECT_STREQ(gMaterials[2].name, "Blue");
    EXPECT_EQ(red.material, 1u);
    EXPECT_EQ(blue.material, 2u);

    // The UV map, v turned; the discontinuous entry gives point 2 of polygon 0 its own value.
    const float redU[3] = {1, 0, 0.5f}, redV[3] = {1, 1, 0.75f};
    // Corners are points 1, 0 and 2: u is 1, 0 and the VMAD's 0.5, and v becomes 1 minus the
    // file's v, so 0, 0 and 0.25 give 1, 1 and 0.75.
    for (int k = 0; k < 3; k++) {
        EXPECT_FLOAT_EQ(red.u[k], redU[k]) << k;
        EXPECT_FLOAT_EQ(red.v[k], redV[k]) << k;
    }
    // Planar along y in file units (size 1320, centre 0): u from x, v from the negated z; the corners
    // are the points 2, 0 and 3.
    EXPECT_EQ(blue.vertices[2], 4u);
    // Point 2 has x = 660, so u = 660 / 1320 + 0.5 = 1; points 0 and 3 have x = 0 and give 0.5;
    // only point 3 lies off z = 0 (at 660) and so gets v = 1, the others 0.5.
    const float blueU[3] = {1.0f, 0.5f, 0.5f}, blueV[3] = {0.5f, 0.5f, 1.0f};
    for (int k = 0; k < 3; k++) {
        EXPECT_FLOAT_EQ(blue.u[k], blueU[k]) << k;
        EXPECT_FLOAT_EQ(blue.v[k], blueV[k]) << k;
    }
    // The quad is the only thing reported.
    ASSERT_EQ(console().size(), 1u);
    EXPECT_NE(console()[0].find("other than three points"), std::string::npos);
}

TEST_F(LightwaveFile, OlderLayoutAndUnsupportedProjections)
{
    const std::string triangle = Points({0, 0, 0, 660, 0, 0, 0, 660, 0});
    const std::string olderTriangle = Chunk("POLS", B16(3) + B16(0) + B16(1) + B16(2) + B16(1));
    // Each row holds a file, the triangles it should give, whether a notice should be printed, and
    // the expected u of the first triangle's corner 0.
    const struct {
        const char *name;
        std::string file;
        uint32_t triangles;
        bool notice;
        float u0;
    } rows[] = {
        {"LWOB polygons with surface numbers, a negative one with detail count",
         Form("LWOB", triangle + Chunk("POLS", B16(3) + B16(0) + B16(1) + B16(2) + B16(0xFFFF) + B16(0) + B16(3) +
                                                   B16(0) + B16(2) + B16(1) + B16(1))),
         2, false, 0.0f},
        {"LWOB surface, laid out without a parent name, before the points",
         Form("LWOB", Chunk("SRFS", Name("S")) + Chunk("SURF", Name("S") + Sub("COLR", std::string("\xc8\xc8\xc8\0", 4)) +
                                                                Sub("FLAG", B16(0))) +
                          triangle + olderTriangle),
         1, false, 0.0f},
        {"LWO2 surface built on another, before the points",
         Form("LWO2", Chunk("TAGS", Name("S")) + Surface("S", Planar(0, 2, 0), "Base surface") + triangle +
                          Polygons({{0, 1, 2}})),
         1, false, 0.5f},
        {"cylindrical projection zeroes the coordinates",
         Form("LWO2", Chunk("TAGS", Name("S")) + triangle + Polygons({{0, 1, 2}}) + UVs("m", {{1, 0.5f, 0.5f}}) +
                          Surface("S", Sub("PROJ", B16(1)))),
         1, true, 0.0f},
        {"cubic projects by the largest normal axis and still gives the notice",
         Form("LWO2", Chunk("TAGS", Name("S")) + triangle + Polygons({{0, 1, 2}}) + Surface("S", Planar(3, 0, 1320))),
         1, true, 1.0f},
        {"zero size maps to the middle",
         Form("LWO2", Chunk("TAGS", Name("S")) + triangle + Polygons({{0, 1, 2}}) + Surface("S", Planar(0, 2, 0))),
         1, false, 0.5f},
    };
    // The mesh and the console are cleared for each row, so counts and notices belong to that row
    // alone.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        console().clear();
        ASSERT_TRUE(Import(row.file));
        ASSERT_EQ(gNumTriangles, row.triangles);
        // With planar size 1320, x = 660 gives u = 1, as the cubic row expects; size 0 gives 0.5
        // whatever x is.
        EXPECT_FLOAT_EQ(gTriangles[0].u[0], row.u0);  // corner 0 is point 1 at x = 660
        // Only the cylindrical and cubic rows should print anything.
        EXPECT_EQ(!console().empty(), row.notice);
        ExpectMeshConsistent();
    }
}

TEST_F(LightwaveFile, EntriesNamingWhatTheFileLacksAreSkippedAndReported)
{
    const std::string points = Points({0, 0, 0, 660, 0, 0, 0, 660, 0});
    // Each row gives the chunks placed in an LWO2 form and the triangles that should survive once
    // the bad entries are dropped.
    const struct {
        const char *name;
        std::string chunks;
        uint32_t triangles;
    } rows[] = {
        {"point beyond the point chunk", points + Polygons({{0, 1, 3}, {0, 1, 2}}), 1},
        {"point in the 4-byte form", points + Polygons({{0, 1, 0xFF00}}), 0},
        // Beyond 0xFF00 points a 2-byte reading of the 4-byte form names a point the file has.
        {"point in the 4-byte form among 0xFF10 points", Chunk("PNTS", std::string(12 * 0xFF10, '\0')) +
                                                              Chunk("POLS", "FACE" + B16(3) + B16(0) + B16(1) + B32(0xFF000002)),
         0},
        {"tag for a polygon the file lacks", points + Polygons({{0, 1, 2}}) + Tags({{5, 0}}), 1},
        {"tag number without a name", points + Polygons({{0, 1, 2}}) + Tags({{0, 7}}), 1},
        {"UV map entry beyond the points", points + Polygons({{0, 1, 2}}) + UVs("m", {{9, 1, 1}}), 1},
        {"polygon count past the chunk", points + Chunk("POLS", "FACE" + B16(200) + B16(0)), 0},
        {"chunk length past the file", points + "POLS" + B32(1000) + "FACE", 0},
        {"surface sub-chunk past its surface: the chunks behind it are read",
         Chunk("SURF", Name("S") + B16(0) + "BLOK" + B16(99)) + points + Polygons({{0, 1, 2}}), 1},
    };
    // No console check here: every row is checked only for its triangle count and for a consistent
    // mesh.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        // The import should answer true only for the row whose name holds "without a name"; every
        // other row leaves the file read in part.
        EXPECT_EQ(Import(Form("LWO2", row.chunks)), strstr(row.name, "without a name") != nullptr);
        EXPECT_EQ(gNumTriangles, row.triangles);
        ExpectMeshConsistent();
    }
}

TEST_F(LightwaveFile, RefusedFilesAndEveryTruncatedPrefix)
{
    // A header other than "FORM" is refused and reported with the file's path.
    EXPECT_FALSE(Import("FORX" + std::string(20, 'x')));
    EXPECT_EQ(console().back(), "-- This is no valid LWO model:  \"" + Path("t.lwo") + "\"");
    // The fixture's directory is not where this path points, and the next file was never written,
    // so both imports fail.
    EXPECT_FALSE(qvx7_ImportLightwaveModel("/elsewhere/t.lwo", 1.0f));
    EXPECT_FALSE(qvx7_ImportLightwaveModel(Path("missing.lwo").c_str(), 1.0f));

    const std::string whole = SquareFile();
    // Every prefix of the test file, from empty to one byte short, should be refused without
    // leaving an inconsistent mesh.
    for (size_t n = 0; n < whole.size(); n++) {
        Empty();
        std::string cut = whole.substr(0, n);
        EXPECT_FALSE(Import(cut)) << n;
        ExpectMeshConsistent();
        // At least 8 bytes are needed for the length field to exist and for n - 8 not to wrap
        // around.
        if (n >= 8) {  // the same with the FORM length telling the truth
            Empty();
            // n - 8 leaves out "FORM" and the length field, so the header now matches the cut
            // file; the answer is not checked, only the mesh.
            cut.replace(4, 4, B32((uint32_t)n - 8));
            Import(cut);
            ExpectMeshConsistent();
        }
    }
}

TEST_F(LightwaveFile, ImportTakesFiveHundredTimesTheScale)
{
    // Through auto-detection a scale of 0.5 turns x = 660 into 250, which is 500 * 0.5 as the
    // test's name says; the answer is 0 because of the quad.
    ASSERT_EQ(qvx7_ImportModelWithAutoDetect(Write("s.lwo", SquareFile()).c_str(), 0.5f), 0);  // the quad
    EXPECT_FLOAT_EQ(gVertices[1].x, 250.0f);
    EXPECT_STREQ(gMeshFile, Path("s.lwo").c_str());
}

// What the import reads past or leaves out keeps the file from an export over it, which would lose it;
// a polygon of other than three points leaves the file read in part too. A file of only what the
// import keeps is replaced.
TEST_F(LightwaveFile, WhatTheImportDoesNotKeepKeepsTheFileFromAnExport)
{
    // Four points, so the quad row has a fourth corner to name.
    const std::string points = Points({0, 0, 0, 660, 0, 0, 0, 660, 0, 660, 660, 0});
    // The tag "S" is tag 0 and the one triangle is tagged with it.
    const std::string tags = Chunk("TAGS", Name("S")), tagged = Polygons({{0, 1, 2}}) + Tags({{0, 0}});
    // Unlike Surface, this builds a surface with only the sub-chunks given, so each row adds just
    // the one thing it tests.
    const auto surface = [](const std::string &subs, const char *parent = "") { return Chunk("SURF", Name("S") + Name(parent) + subs); };
    // A block with projection 5 taking the UV map "uv", but no IMAP header.
    const std::string uvBlock = Sub("BLOK", Sub("PROJ", B16(5)) + Sub("VMAP", Name("uv")));
    const std::string uv = UVs("uv", {{0, 0.0f, 0.0f}, {1, 1.0f, 0.0f}});
    const std::string lwo2 = tags + points + tagged;
    // Both surface names built from this string differ only in their last character.
    const std::string longName = "Materials/Library/Architecture/Exterior/Walls/Old_Town_Wall_Brick_";
    const struct {
        const char *name;
        std::string file;
        bool whole;  // the import's answer
        const char *export_;
    } rows[] = {
        {"only what the import keeps", Form("LWO2", lwo2 + surface("")), true, "replaced"},
        {"a planar block without envelopes", Form("LWO2", lwo2 + surface(Sub("BLOK", Planar(0, 1, 1320)))), true, "replaced"},
        {"a UV map its surface takes", Form("LWO2", lwo2 + uv + surface(uvBlock)), true, "replaced"},
        {"a quad beside the triangle", Form("LWO2", tags + points + Polygons({{0, 1, 2}, {0, 1, 3, 2}}) + surface("")), false, "kept"},
        {"a surface colour", Form("LWO2", lwo2 + surface(Sub("COLR", BF(1) + BF(0) + BF(0) + B16(0)))), true, "kept"},
        {"a surface built on another", Form("LWO2", lwo2 + surface("", "Base")), true, "kept"},
        {"a layer chunk", Form("LWO2", Chunk("LAYR", std::string(18, '\0')) + lwo2 + surface("")), true, "kept"},
        {"patches", Form("LWO2", tags + points + Chunk("POLS", "PTCH" + B16(3) + B16(0) + B16(1) + B16(2)) + surface("")), true, "kept"},
        {"a weight map", Form("LWO2", lwo2 + Chunk("VMAP", "WGHT" + B16(1) + Name("w") + B16(0) + BF(1)) + surface("")), true, "kept"},
        {"a second UV map of the same points", Form("LWO2", lwo2 + uv + UVs("uv2", {{0, 0.5f, 0.5f}}) + surface(uvBlock)), true, "kept"},
        {"a discontinuous map no surface takes",
         Form("LWO2", lwo2 + uv + Chunk("VMAD", "TXUV" + B16(2) + Name("uv") + B16(0) + B16(0) + BF(0.5f) + BF(0.25f)) + surface("")),
         true, "kept"},
        {"part tags", Form("LWO2", lwo2 + Chunk("PTAG", "PART" + B16(0) + B16(0)) + surface("")), true, "kept"},
        {"a tag naming no surface", Form("LWO2", Chunk("TAGS", Name("S") + Name("T")) + points + Polygons({{0, 1, 2}}) +
                                                     Tags({{0, 1}}) + surface("")),
         true, "kept"},
        {"a tag no polygon gives and no surface bears",
         Form("LWO2", Chunk("TAGS", Name("S") + Name("Unused part")) + points + tagged + surface("")), true, "kept"},
        {"a texture centre's envelope",
         Form("LWO2", lwo2 + surface(Sub("BLOK", Planar(0, 1, 1320) + Sub("TMAP", Sub("CNTR", BF(0) + BF(0) + BF(0) + B16(7)))))),
         true, "kept"},
        {"a texture size's envelope",
         Form("LWO2", lwo2 + surface(Sub("BLOK", Planar(0, 1, 1320) + Sub("TMAP", Sub("SIZE", BF(1) + BF(1) + BF(1) + B16(7)))))),
         true, "kept"},
        {"bytes behind a projection's number", Form("LWO2", lwo2 + surface(Sub("BLOK", Sub("PROJ", B16(0) + B16(0))))), true, "kept"},
        {"bytes behind an axis's number", Form("LWO2", lwo2 + surface(Sub("BLOK", Sub("AXIS", B16(1) + B16(0))))), true, "kept"},
        {"bytes behind an image's number", Form("LWO2", lwo2 + surface(Sub("BLOK", Sub("IMAG", B16(1) + B16(0))))), true, "kept"},
        {"a block header", Form("LWO2", lwo2 + uv + surface(Sub("BLOK", Sub("IMAP", Name("\x80")) + Sub("PROJ", B16(5))))), true, "kept"},
        {"a second texture block", Form("LWO2", lwo2 + uv + surface(uvBlock + uvBlock)), true, "kept"},
        {"a mapping's rotation",
         Form("LWO2", lwo2 + surface(Sub("BLOK", Planar(0, 1, 1320) + Sub("TMAP", Sub("ROTA", BF(1) + BF(0) + BF(0) + B16(0)))))),
         true, "kept"},
        {"a cylindrical projection", Form("LWO2", lwo2 + surface(Sub("BLOK", Sub("PROJ", B16(1))))), true, "kept"},
        {"a clip no surface shows", Form("LWO2", lwo2 + Chunk("CLIP", B32(1) + Sub("STIL", Name("t.png"))) + surface("")), true, "kept"},
        {"bytes behind the FORM", Form("LWO2", lwo2 + surface("")) + "tail", true, "kept"},
        {"an older file's polygon surfaces",
         Form("LWOB", points + Chunk("POLS", B16(3) + B16(0) + B16(1) + B16(2) + B16(1))), true, "kept"},
        {"a surface name holding a line break",
         Form("LWO2", Chunk("TAGS", Name("Red\nDark")) + points + tagged + Chunk("SURF", Name("Red\nDark") + Name(""))), true, "kept"},
        {"two surfaces named alike in the field's length",
         Form("LWO2", Chunk("TAGS", Name(longName + "A") + Name(longName + "B")) + points + Polygons({{0, 1, 2}, {1, 3, 2}}) +
                          Tags({{0, 0}, {1, 1}}) + Chunk("SURF", Name(longName + "A") + Name("")) +
                          Chunk("SURF", Name(longName + "B") + Name(""))),
         true, "kept"},
    };
    // The texture "t.png" is made present for every row, so the clip row names a file that exists.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        TexturesThere({"t.png"});
        const std::string path = Write("t.lwo", row.file);
        // Auto-detection answers 1 when the whole file was kept and 0 otherwise.
        EXPECT_EQ(qvx7_ImportModelWithAutoDetect(path.c_str(), 1.0f), row.whole ? 1 : 0);
        // Every row must still import at least one triangle, so "kept" is not caused by an empty
        // import.
        EXPECT_GT(gNumTriangles, 0u);
        // ExportOver reports whether exporting over the imported file replaced it or kept it.
        EXPECT_EQ(ExportOver(path), row.export_);
    }
}

// Surface names the material list cannot keep as given (a line break, too long, given twice) are
// stored as distinct lines that fit, each polygon stays on its own surface's material, the import
// counts the file as not kept whole, and the exports of the mesh read back the names stored.
TEST_F(LightwaveFile, SurfaceNamesAreStoredAsDistinctLinesThatFit)
{
    // Names of 70 letters followed by "A" or "B" differ only in that final character.
    const std::string longName(70, 'w');
    const std::vector<NamesRow> rows = {
        {"names as modellers write them", {"Red", "Blue"}},
        {"a line break", {"Red", "Red\nDark"}},
        {"names alike in the field's length", {longName + "A", longName + "B"}},
        {"a surface given twice", {"Red", "Red"}},
        {"a name as one made distinct ends", {"Red", "Red", "Red~2"}},
        {"a surface named as the level's first material", {"Default"}},
    };
    // One triangle a surface, each tagged with its surface's name.
    const auto file = [](const std::vector<std::string> &names) {
        // Every surface m gets its own three points at z = 10 * m, so no two triangles share a
        // point.
        std::string tags, points, polygons = "FACE", ptags = "SURF", surfaces;
        for (uint32_t m = 0; m < names.size(); m++) {
            tags += Name(names[m]);
            for (float xyz : {0.0f, 0.0f, 10.0f * m, 660.0f, 0.0f, 10.0f * m, 0.0f, 660.0f, 10.0f * m}) points += BF(xyz);
            // Polygon m uses points 3m, 3m + 1 and 3m + 2, the three just added.
            polygons += B16(3) + B16(3 * m) + B16(3 * m + 1) + B16(3 * m + 2);
            // Polygon m gets tag m, which is names[m] since the TAGS entries were added in the
            // same order.
            ptags += B16(m) + B16(m);
            // The same name given twice yields two TAGS entries and two SURF chunks with that
            // name.
            surfaces += Chunk("SURF", Name(names[m]) + Name(""));
        }
        return Form("LWO2", Chunk("TAGS", tags) + Chunk("PNTS", points) + Chunk("POLS", polygons) + Chunk("PTAG", ptags) + surfaces);
    };
    // The check is handed a way to build and import a file for any list of names.
    ExpectImportedNamesFollowTheRule(rows, [&](const std::vector<std::string> &names) { return Import(file(names)); });
}
