// The text model file reader: a complete skeletal model, the cache flag, and bad files.
#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>
#include <vector>

#include "model/model_globals.h"
#include "model/files/model_binary_file.h"
#include "model/files/model_text_reader.h"
#include "model/files/text_lines.h"
#include "model/model_fixture.h"

namespace {

struct LoadedFixture {
    TempAppFolder app;
    std::string path = app.model("fixture.wtf");
    ScopedModel model;
    bool loaded;
    explicit LoadedFixture(const std::string &text = FixtureModelText())
    {
        WriteFile(path, text);
        loaded = qvx7_Load_Quorvex_Mdl(path.c_str(), &model.m);
    }
};

TEST(ModelTextReader, LoadsSkeletonVerticesPathsAndOrientations)
{
    LoadedFixture f;
    ASSERT_TRUE(f.loaded);
    const Model &m = f.model.m;
    EXPECT_STREQ(m.name, "fixture.wtf");
    EXPECT_EQ(std::string(m.folder), f.app.model(""));
    ASSERT_EQ(m.numBones, 2u);
    EXPECT_STREQ(m.bones[0].name, "None");
    EXPECT_STREQ(m.bones[1].name, "Upper");
    EXPECT_STREQ(m.bones[2].name, "Lower");
    EXPECT_EQ(m.bones[1].parent, 0);
    EXPECT_EQ(m.bones[2].parent, 1);
    ASSERT_EQ(m.bones[0].numChildren, 1u);
    EXPECT_EQ(m.bones[0].children[0], 1u);
    ASSERT_EQ(m.bones[1].numChildren, 1u);
    EXPECT_EQ(m.bones[1].children[0], 2u);
    EXPECT_EQ(m.bones[2].depth, 2);
    EXPECT_FLOAT_EQ(m.bones[2].position[1], 1.0f);  // the joint vertex 1 at y = 660 file units

    // Joint vertices belong to their bones; the file's bone numbers give the rest.
    const int16_t bones[6] = {1, 2, 1, 2, 1, 2};
    for (int i = 0; i < 6; i++) EXPECT_EQ(m.vertexBones[i], bones[i]) << i;
    ASSERT_EQ(m.bones[1].numVertices, 3u);
    EXPECT_EQ(m.bones[1].vertexIndices[2], 4u);
    EXPECT_EQ(m.bones[1].materialSlots[1], -1);

    ASSERT_EQ(m.numPaths, 1u);
    EXPECT_STREQ(m.paths[0].name, "Walk");
    EXPECT_EQ(m.paths[0].owner, &m);
    ASSERT_EQ(m.paths[0].numPoints, 2u);
    EXPECT_FLOAT_EQ(m.paths[0].points[1].z, 3.0f);

    // Upper turned 90 degrees about y: x goes to -z. Lower keeps its rotation and scales its box.
    EXPECT_NEAR(m.bones[1].restMatrix[2], -1.0f, 1e-6);
    EXPECT_NEAR(m.bones[1].inverseRestMatrix[8], -1.0f, 1e-6);
    EXPECT_FLOAT_EQ(m.bones[1].boxScale[0], 1.0f);
    EXPECT_FLOAT_EQ(m.bones[2].boxScale[1], 2.0f);
    EXPECT_EQ(m.numEdges, 0u);  // the notes' skip offset jumped over the edges
}

TEST(ModelTextReader, TexturedMaterialMakesSeamVertexUntexturedNone)
{
    LoadedFixture f;
    ASSERT_TRUE(f.loaded);
    const Model &m = f.model.m;
    ASSERT_EQ(m.numMaterials, 2u);
    const Material &skin = m.materials[0], &plain = m.materials[1];
    EXPECT_STREQ(skin.name, "Skin");
    EXPECT_EQ(skin.smooth, 1);
    EXPECT_FLOAT_EQ(skin.shininess, 5.0f);
    EXPECT_EQ(skin.textureUnitMask, 1);
    EXPECT_EQ(plain.lux, 1);
    EXPECT_EQ(plain.textureUnitMask, 0);

    // Vertex 0 has a second pair of coordinates in Skin: one seam copy, vertex 6.
    ASSERT_EQ(m.numFileVertices, 6u);
    ASSERT_EQ(m.numSeamVertices, 1u);
    for (int a = 0; a < 3; a++) {
        EXPECT_EQ(m.positions[18 + a], m.positions[a]);
        EXPECT_EQ(m.normals[18 + a], m.normals[a]);
    }
    EXPECT_EQ(m.vertexBones[6], m.vertexBones[0]);
    EXPECT_FLOAT_EQ(skin.texCoords[12], 0.5f);
    EXPECT_FLOAT_EQ(skin.texCoords[13], 0.5f);
    EXPECT_FLOAT_EQ(skin.texCoords[0], 0.0f);
    // The normal of vertex 0 sums the faces of both materials before the copy exists.
    float len = std::sqrt(m.normals[0] * m.normals[0] + m.normals[1] * m.normals[1] + m.normals[2] * m.normals[2]);
    EXPECT_NEAR(len, 1.0f, 1e-5);

    // Skin's one single-bone triangle (bone 2) is sorted first; the bending ones follow.
    ASSERT_EQ(skin.numTriangles, 3u);
    EXPECT_EQ(skin.boneTriangleStart[2], 0u);
    EXPECT_EQ(skin.boneTriangleCount[2], 1u);
    EXPECT_EQ(skin.triangleBones[0], 2);
    EXPECT_EQ(skin.triangleBones[1], -1);
    EXPECT_EQ(skin.numBendingTriangles, 2u);
    // The seam's corner (triangle 1, corner 0) now uses vertex 6 and its own coordinates.
    EXPECT_EQ(skin.bendingVertices[3], 6u);

    ASSERT_EQ(m.numTriangles, 5u);
    EXPECT_EQ(qvx7_TriangleBone(m.vertexBones, m.triangles[0].vertices), 2);
    EXPECT_EQ(qvx7_TriangleBone(m.vertexBones, m.triangles[1].vertices), kSeveralBones);
    EXPECT_EQ(m.triangles[3].material, 1u);
    EXPECT_EQ(qvx7_TriangleBone(m.vertexBones, m.triangles[3].vertices), 1);
}

TEST(ModelTextReader, AnimationsKeepOnlyRunnableInstructions)
{
    LoadedFixture f;
    ASSERT_TRUE(f.loaded);
    const Model &m = f.model.m;
    ASSERT_EQ(m.numAnimations, 3u);
    const Animation &wave = m.animations[0];
    EXPECT_STREQ(wave.name, "Wave");
    ASSERT_EQ(wave.numInstructions, 2u);
    EXPECT_EQ(wave.instructions[0].kind, kInstructionMorph);
    EXPECT_EQ(wave.instructions[0].endTime, 1000u);
    EXPECT_EQ(wave.instructions[1].kind, kInstructionSet);
    EXPECT_EQ(wave.instructions[1].startTime, 0u);  // -0.5 seconds
    EXPECT_FLOAT_EQ(wave.instructions[1].targetRotation[0], 10.0f);
    // Unknown key, a bone beyond the model, too few numbers: stored, never run.
    EXPECT_EQ(m.animations[1].instructions[0].kind, kInstructionIgnored);
    EXPECT_EQ(m.animations[1].instructions[1].kind, kInstructionIgnored);
    EXPECT_EQ(m.animations[2].instructions[0].kind, kInstructionIgnored);
    EXPECT_GT(m.animationOffset, 0);
    EXPECT_EQ(FixtureModelText().compare(size_t(m.animationOffset), 12, "#Animations:"), 0);
}

TEST(ModelTextReader, WritesBinaryFileThenSetsCacheFlag)
{
    LoadedFixture f;
    ASSERT_TRUE(f.loaded);
    std::string text = ReadFile(f.path);
    EXPECT_EQ(text.substr(0, 14), "Quorvex Mdl\n1\n");
    EXPECT_EQ(text.size(), FixtureModelText().size());
    EXPECT_FALSE(ReadFile(f.path + "b").empty());
}

TEST(ModelTextReader, FlagStaysWhenBinaryFileCannotBeWritten)
{
    TempAppFolder app;
    std::string path = app.model("fixture.wtf");
    WriteFile(path, FixtureModelText());
    system(("mkdir '" + path + "b'").c_str());  // a folder where the binary file should go
    ScopedModel model;
    EXPECT_TRUE(qvx7_Load_Quorvex_Mdl(path.c_str(), &model.m));
    EXPECT_EQ(ReadFile(path).substr(0, 14), "Quorvex Mdl\n0\n");
}

// Where the binary file or the mark cannot be written, the model loads from its text all the same,
// nothing is written, and one console line says so.
TEST(ModelTextReader, ModelLoadsFromTheTextWhereTheCacheCannotBeWritten)
{
    static std::vector<std::string> console;
    struct Case {
        const char *what;
        void (*prepare)(const std::string &path);
    } cases[] = {
        {"a folder where the binary file goes", [](const std::string &path) { mkdir((path + "b").c_str(), 0755); }},
        {"a read-only folder and text",
         [](const std::string &path) {
             chmod(path.c_str(), 0444);
             chmod(path.substr(0, path.rfind('/')).c_str(), 0555);
         }},
    };
    for (const Case &c : cases) {
        TempAppFolder app;
        std::string path = app.model("fixture.wtf");
        WriteFile(path, FixtureModelText());
        c.prepare(path);
        console.clear();
        toConsole = [](const char *text) { console.emplace_back(text); };
        ScopedModel model;
        bool loaded;
        {
            FilePermissionsApply permissions;
            loaded = qvx7_Load_Quorvex_Mdl(path.c_str(), &model.m);
        }
        toConsole = nullptr;
        chmod(path.substr(0, path.rfind('/')).c_str(), 0755);   // for the clean-up
        EXPECT_TRUE(loaded) << c.what;
        EXPECT_EQ(model.m.numTriangles, 5u) << c.what;
        EXPECT_EQ(ReadFile(path), FixtureModelText()) << c.what;
        EXPECT_TRUE(ReadFile(path + "b").empty()) << c.what;
        EXPECT_EQ(console, std::vector<std::string>{"-- Could not write the binary cache of the model \"" + path + "\""})
            << c.what;
    }
}

// The edges are found line by line when the notes carry no skip offset or a stale one.
TEST(ModelTextReader, EdgesWithoutUsableSkipOffset)
{
    std::string stale = FixtureModelText("skip=17");
    for (const std::string &text : {FixtureModelText("no offset here"), stale}) {
        LoadedFixture f(text);
        ASSERT_TRUE(f.loaded);
        EXPECT_EQ(f.model.m.numEdges, 2u);
        EXPECT_EQ(f.model.m.numMaterials, 2u);
        EXPECT_EQ(f.model.m.numAnimations, 3u);
    }
}

std::string Replace(std::string text, const std::string &from, const std::string &to)
{
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(ModelTextReader, BadFilesFailCleanly)
{
    const std::string good = FixtureModelText();
    struct Case {
        const char *what;
        std::string text;
    } cases[] = {
        {"wrong first line", Replace(good, "Quorvex Mdl", "Quorvex Mod")},
        {"empty file", ""},
        {"truncated in the bones", good.substr(0, good.find("Lower"))},
        {"truncated in the vertices", good.substr(0, good.find("660.000000,660.000000"))},
        {"truncated in a path", good.substr(0, good.find("1.000000,2.000000"))},
        {"truncated in the triangles", good.substr(0, good.find("3,5,1,"))},
        {"truncated in the animations", good.substr(0, good.find("set=2"))},
        {"triangle vertex out of range", Replace(good, "3,5,1,", "3,6,1,")},
        {"negative triangle vertex", Replace(good, "3,5,1,", "3,-1,1,")},
        {"joint vertex out of range", Replace(good, "0,1\n1,2\n#Vert", "0,1\n9,2\n#Vert")},
        {"parent out of range", Replace(good, "0,1\n1,2\n#Vert", "0,1\n1,4\n#Vert")},
        {"vertex bone out of range", Replace(good, "660.000000,0.000000,660.000000,2", "660.000000,0.000000,660.000000,3")},
        {"orientation bone out of range", Replace(good, "1,0.000000,90.000000", "5,0.000000,90.000000")},
        {"vertex count beyond the file", Replace(good, "#Vertices:\n6\n", "#Vertices:\n999999999\n")},
        {"material count beyond the file", Replace(good, "#Materials:\n2\n", "#Materials:\n4000000000\n")},
        {"embedded image beyond the file", Replace(good, "#PNG: 0", "#PNG: 99999")},
        {"unreadable vertex line", Replace(good, "0.000000,0.000000,660.000000,1", "zero")},
        {"vertex coordinate not a number", Replace(good, "660.000000,660.000000,0.000000,2", "nan,660.000000,0.000000,2")},
        {"vertex coordinates beyond the float range", Replace(good, "660.000000,0.000000,0.000000,1", "660.000000,1e39,-inf,1")},
        {"path point infinite", Replace(good, "1.000000,2.000000,3.000000", "1.000000,-inf,3.000000")},
        {"orientation angle infinite", Replace(good, "1,0.000000,90.000000", "1,0.000000,inf")},
        {"texture coordinate not a number", Replace(good, "3,5,1,1.000000", "3,5,1,nan")},
    };
    for (const Case &c : cases) {
        LoadedFixture f(c.text);
        EXPECT_FALSE(f.loaded) << c.what;
        EXPECT_EQ(f.model.m.bones, nullptr) << c.what;
        EXPECT_FALSE(qvx7_FileExists((f.path + "b").c_str())) << c.what;
        EXPECT_EQ(ReadFile(f.path), c.text) << c.what;  // no cache flag set in a file that did not load
    }
}

// A number that is not finite where the format lets a value stay as it was: the box scale, the
// material settings and an animation instruction do not take it. The model loads, and its binary
// cache file holds finite numbers only (its reader refuses any other).
TEST(ModelTextReader, NumbersThatAreNotFiniteAreNotTaken)
{
    std::string text = Replace(FixtureModelText(), "/2.000000,2.000000,2.000000", "/2.000000,inf,2.000000");
    text = Replace(text, "color=1.000000,0.500000", "color=0.300000,nan");
    text = Replace(text, "shininess=5.000000", "shininess=1e39");
    text = Replace(text, "morph=1,0.000000,0.000000,0.000000,0.000000,0.000000,45.000000",
                   "morph=1,0.000000,0.000000,0.000000,0.000000,0.000000,-inf");
    LoadedFixture f(text);
    ASSERT_TRUE(f.loaded);
    const Model &m = f.model.m;
    EXPECT_FLOAT_EQ(m.bones[2].boxScale[0], 2.0f);
    EXPECT_FLOAT_EQ(m.bones[2].boxScale[1], 1.0f);
    EXPECT_FLOAT_EQ(m.bones[2].boxScale[2], 1.0f);
    const float color[4] = {0.3f, 1.0f, 1.0f, 1.0f};
    for (int k = 0; k < 4; k++) EXPECT_FLOAT_EQ(m.materials[0].color[k], color[k]) << k;
    EXPECT_FLOAT_EQ(m.materials[0].shininess, 0.0f);
    EXPECT_EQ(m.animations[0].instructions[0].kind, kInstructionIgnored);
    EXPECT_TRUE(std::isfinite(m.animations[0].instructions[0].targetRotation[2]));
    ScopedModel binary;
    EXPECT_TRUE(qvx7_Load_Quorvex_Binary_Mdl(&binary.m, (f.path + "b").c_str()));
    EXPECT_EQ(ReadFile(f.path).substr(0, 14), "Quorvex Mdl\n1\n");
}

// The cache flag is the "0" the writer writes: any other text in its place is the user's.
TEST(ModelTextReader, OnlyAZeroFlagInTheFileAsReadBecomesOne)
{
    for (const char *flag : {"2", "x0"}) {
        const std::string text = Replace(FixtureModelText(), "Quorvex Mdl\n0\n", std::string("Quorvex Mdl\n") + flag + "\n");
        LoadedFixture f(text);
        EXPECT_TRUE(f.loaded) << flag;
        EXPECT_EQ(ReadFile(f.path), text) << flag;
    }
}

// FNV-1a over a byte range, folded into `h`.
uint64_t Fnv(uint64_t h, const void *data, size_t n)
{
    const uint8_t *b = (const uint8_t *)data;
    for (size_t i = 0; i < n; i++) h = (h ^ b[i]) * 1099511628211ull;
    return h;
}

// Three bones, two textured materials and an untextured one over 90 vertices, with triangles drawn
// at random from a small set of vertices: edges shared by many triangles in both directions,
// degenerate triangles, seams and bending triangles.
std::string TangledModelText()
{
    std::string s = "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: none\n#PNG: 0\n\n#Bones:\n3\n"
                    "A\nB\nC\n0,1\n1,2\n2,3\n#Vertices:\n90\n";
    uint32_t r = 12345;
    auto next = [&r](uint32_t n) { r = r * 1103515245u + 12345u; return (r >> 8) % n; };
    char line[160];
    // The draws are made one per statement, in the order the fingerprints were taken with: the order in
    // which a call's arguments are worked out is up to the compiler.
    for (int i = 0; i < 90; i++) {
        const uint32_t bone = next(4);
        const double height = next(7) * 1.25;
        snprintf(line, sizeof line, "%f,%f,%f,%u\n", (i % 10) * 3.5, height, (i / 10) * -2.0, bone);
        s += line;
    }
    s += "#Materials:\n3\n";
    const char *heads[] = {"Skin\n1\ntexture=1,Data/Tex/skin tone.png\n", "Plain\n1\nsmooth=1\n",
                           "Wall\n2\ntexture=1,Data/Tex/my wall.png\nblend=1\n"};
    for (const char *head : heads) {
        s += std::string(head) + "400\n";
        for (int t = 0; t < 400; t++) {
            uint32_t a = next(30), b = next(30), c = next(4) ? next(30) : a;
            double uv[6];
            for (int k = 6; k-- > 0;) uv[k] = next(3) * 0.5;
            snprintf(line, sizeof line, "%u,%u,%u,%f,%f,%f,%f,%f,%f\n", a * 3 % 90, b * 3 % 90, c * 3 % 90, uv[0],
                     uv[1], uv[2], uv[3], uv[4], uv[5]);
            s += line;
        }
    }
    return s;
}

// Everything the text reader makes of a tangled model (its binary file, outside the folder field,
// and its triangle records) and what the binary reader makes of that file, against the fingerprints
// of the reader these were first taken from.
TEST(ModelTextReader, ResultsKeepTheirFingerprint)
{
    LoadedFixture f(TangledModelText());
    ASSERT_TRUE(f.loaded);
    const std::string binary = ReadFile(f.path + "b");
    const size_t folderEnd = 256 + 1024;  // the file's name and folder fields
    ASSERT_GT(binary.size(), folderEnd);
    const uint64_t seed = 1469598103934665603ull;
    uint64_t file = Fnv(Fnv(seed, binary.data(), 256), binary.data() + folderEnd, binary.size() - folderEnd);
    const Model &m = f.model.m;
    uint64_t records = Fnv(seed, m.triangles, m.numTriangles * sizeof(MeshTriangle));
    EXPECT_EQ(m.numTriangles, 1200u);
    EXPECT_EQ(binary.size(), 185502u);
    EXPECT_EQ(file, 7811021862928810635u);
    // The records as 128 bytes each; laid out as the 136 bytes they once were (the corners' shared
    // bone and a zero file order put back) they gave 16072696533387193258.
    EXPECT_EQ(records, 619312475342500981u);

    ScopedModel again;
    ASSERT_TRUE(qvx7_Load_Quorvex_Mdl(f.path.c_str(), &again.m));
    ASSERT_EQ(again.m.numTriangles, m.numTriangles);
    EXPECT_EQ(Fnv(seed, again.m.triangles, m.numTriangles * sizeof(MeshTriangle)), records);
}

}  // namespace

// The lines of a text: each ends at a line feed or a carriage return, so CR LF ends a line and gives an
// empty one; a line longer than kLineChars is read in pieces; the last line needs no break; reading
// again from the start gives the same lines.
TEST(ModelTextReader, LinesEndAtEitherBreakOrAtTheLengthLimit)
{
    const std::string longLine(kLineChars + 7, 'x');
    // Lines of every length up to 40, ending in either break: a break at every place in a block of
    // sixteen bytes, the last line without one.
    std::string everyLength;
    std::vector<std::string> everyLengthLines;
    for (size_t k = 0; k <= 40; k++) {
        everyLengthLines.push_back(std::string(k, char('a' + k % 26)));
        everyLength += everyLengthLines.back() + (k == 40 ? "" : k % 2 ? "\r" : "\n");
    }
    const struct {
        const char *name;
        std::string text;
        std::vector<std::string> lines;
    } rows[] = {
        {"line feeds", "a,1\nbc\n", {"a,1", "bc"}},
        {"CR LF", "a\r\nb", {"a", "", "b"}},
        {"lone carriage return", "a\rb\n\n", {"a", "b", ""}},
        {"carriage return after the feed", "ab\ncd\r", {"ab", "cd"}},
        {"carriage returns on later lines only", "a\nb\nc\rd\n\re", {"a", "b", "c", "d", "", "e"}},
        {"a carriage return past the length limit", longLine + "\rz", {std::string(kLineChars, 'x'), "xxxxxxx", "z"}},
        {"lines of every length", everyLength, everyLengthLines},
        {"empty text", "", {}},
        {"a long line in pieces", longLine + "\nz", {std::string(kLineChars, 'x'), "xxxxxxx", "z"}},
        {"a full line then its break", std::string(kLineChars, 'y') + "\nz", {std::string(kLineChars, 'y'), "", "z"}},
    };
    for (const auto &row : rows) {
        TextLines text = {row.text.data(), row.text.size(), 0};
        char line[kLineChars + 1];
        // Read twice: the reader jumps back in a text (to the notes' offset), and the breaks ahead of
        // a jump back must still be found.
        for (int pass = 0; pass < 2; pass++) {
            text.pos = 0;
            std::vector<std::string> got;
            while (qvx7_NextLine(&text, line)) got.push_back(line);
            EXPECT_EQ(got, row.lines) << row.name << ", pass " << pass;
            EXPECT_EQ(line[0], 0) << row.name;
        }
    }
}
