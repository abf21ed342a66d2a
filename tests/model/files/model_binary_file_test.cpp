// The binary model cache file: its byte layout, the round trip, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/files/model_binary_file.h"
#include "model/files/model_text_reader.h"
#include "model/model_fixture.h"

namespace {

// Reads four bytes at the given offset as a little-endian unsigned word, the byte order every
// offset check below expects; for example, the bytes 02 00 00 00 give 2.
uint32_t U32(const std::string &b, size_t at)
{
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}

// Reinterprets the little-endian word's bits as a float by copying them rather than casting
// pointers; the word 0x3F800000 gives 1.0f.
float F32(const std::string &b, size_t at)
{
    uint32_t u = U32(b, at);
    float f;
    memcpy(&f, &u, 4);
    return f;
}

// Loads the fixture model from text and keeps the binary file that the load leaves next to it,
// whose name is the text path with "b" appended.
struct Written {
    // Members are built in declaration order, so the folder must come before the path that is made
    // from it.
    TempAppFolder app;
    std::string path = app.model("fixture.wtf");
    ScopedModel text;
    std::string bytes;
    Written()
    {
        WriteFile(path, FixtureModelText());
        // EXPECT rather than ASSERT because a constructor cannot return early; a failed load
        // leaves the bytes empty, and the later checks fail on them.
        EXPECT_TRUE(qvx7_Load_Quorvex_Mdl(path.c_str(), &text.m));
        bytes = ReadFile(path + "b");
    }
};

// Offsets and sizes of every block, taken from the fixture's counts.
TEST(ModelBinaryFile, GoldenLayout)
{
    Written w;
    const Model &m = w.text.m;
    // Every offset below is absolute within the file, or relative to a block start that is summed
    // from the fixture's counts and the record sizes.
    const std::string &b = w.bytes;
    // Model record.
    EXPECT_EQ(b.compare(0, 12, "fixture.wtf\0", 12), 0);
    // The name field runs from 0 to 255, and its last byte stays a terminator.
    EXPECT_EQ(b[255], 0);
    // The folder field begins at 256 and runs up to 1280, where the counts begin; see folderEnd in
    // the kept-file test.
    EXPECT_EQ(b.compare(256, w.app.model("").size(), w.app.model("")), 0);
    EXPECT_EQ(U32(b, 1280), 2u);                       // numBones
    EXPECT_EQ(U32(b, 1284), 0u);                       // bones pointer
    EXPECT_EQ(U32(b, 1288), 3u);                       // numAnimations
    EXPECT_EQ(U32(b, 1300), uint32_t(m.animationOffset));
    EXPECT_EQ(U32(b, 1304), 1u);                       // numSeamVertices
    EXPECT_EQ(U32(b, 1336), 6u);                       // numFileVertices
    EXPECT_EQ(U32(b, 1364), 5u);                       // numTriangles
    EXPECT_EQ(U32(b, 1392), 2u);                       // numMaterials
    EXPECT_EQ(U32(b, 1400), 1u);                       // numPaths
    EXPECT_EQ(uint8_t(b[1414]), 1);                    // seamNormalsCopied
    EXPECT_FLOAT_EQ(F32(b, 1432), 1.0f);               // scale x
    EXPECT_FLOAT_EQ(F32(b, 1636), m.centre[0]);
    EXPECT_FLOAT_EQ(F32(b, 1720), m.radius);
    EXPECT_EQ(int32_t(U32(b, 1732)), m.ownerObject);

    // Bone records follow the model record, and bone 0 ("None") has a record too, so there are
    // numBones + 1 of them: 3 for the fixture's 2 bones.
    size_t bones = kBinaryModelSize, bone1 = bones + kBinaryBoneSize;
    EXPECT_EQ(b.compare(bones + 32, 5, "None\0", 5), 0);
    EXPECT_EQ(b.compare(bone1 + 32, 6, "Upper\0", 6), 0);
    // Position floats begin 4 bytes into a bone record, so element 1 lies at +8.
    EXPECT_FLOAT_EQ(F32(b, bone1 + 4 + 4), m.bones[1].position[1]);
    EXPECT_EQ(U32(b, bone1 + 72), 3u);                 // numVertices
    EXPECT_EQ(uint8_t(b[bone1 + 104]), 1);             // flexible
    EXPECT_EQ(U32(b, bone1 + 124), 0u);                // jointVertex
    // The rest matrix begins at +472, and element 2 is 8 bytes into it.
    EXPECT_FLOAT_EQ(F32(b, bone1 + 472 + 8), m.bones[1].restMatrix[2]);
    EXPECT_EQ(U32(b, bone1 + 664), 1u);                // numChildren
    // The third record is the bone "Lower", and its parent field at +672 names bone 1.
    EXPECT_EQ(U32(b, bone1 + kBinaryBoneSize + 672), 1u);  // Lower's parent

    // Animation records follow the three bone records, one for each of the 3 animations.
    size_t anims = bones + 3 * kBinaryBoneSize;
    EXPECT_EQ(b.compare(anims, 5, "Wave\0", 5), 0);
    EXPECT_EQ(U32(b, anims + 256), 2u);

    // V is 7 because the 6 file vertices are joined by the 1 seam vertex; positions take 12 bytes
    // (three floats) per vertex, so vertex 4's z lies at 4 * 12 + 8.
    size_t V = 7, positions = anims + 3 * kBinaryAnimationSize;
    EXPECT_FLOAT_EQ(F32(b, positions + 4 * 12 + 8), 1.0f);  // vertex 4 is (0, 0, 1)
    // Normals follow positions, also 12 * V bytes, so the vertex bone bytes start 168 bytes after
    // positions.
    size_t vertexBones = positions + 2 * 12 * V;
    // Vertex bones take 2 bytes per vertex, so vertex 1's first byte lies at +2.
    EXPECT_EQ(uint8_t(b[vertexBones + 2]), 2);                 // vertex 1 on bone 2

    size_t materials = vertexBones + 2 * V;
    EXPECT_EQ(U32(b, materials + 8), 3u);                      // numTriangles
    EXPECT_EQ(U32(b, materials + 48), 2u);                     // numBendingTriangles
    EXPECT_FLOAT_EQ(F32(b, materials + 164), 5.0f);            // shininess
    EXPECT_EQ(uint8_t(b[materials + 206]), 1);                 // smooth
    EXPECT_EQ(b.compare(materials + 207, 5, "Skin\0", 5), 0);
    EXPECT_EQ(uint8_t(b[materials + 304]), 1);                 // textureUnitMask
    EXPECT_EQ(U32(b, materials + 340), m.materials[0].shader ? 1u : 0u);
    EXPECT_EQ(uint8_t(b[materials + kBinaryMaterialSize + 204]), 1);  // Plain: lux

    // The one path record follows the two material records.
    size_t paths = materials + 2 * kBinaryMaterialSize;
    EXPECT_EQ(b.compare(paths, 5, "Walk\0", 5), 0);
    // The 2 here matches the two path points that end the file.
    EXPECT_EQ(U32(b, paths + 260), 2u);

    // Per-bone arrays: vertices, material slots, children.
    size_t boneArrays = paths + kBinaryPathSize;
    size_t boneBytes = 0;
    // Each bone, bone 0 included, stores numVertices + 2 + numChildren index words: its vertex
    // indices, one slot per material (the fixture has 2), and its children.
    for (uint32_t k = 0; k <= 2; k++) boneBytes += kBinaryIndexSize * (m.bones[k].numVertices + 2 + m.bones[k].numChildren);
    // The animations' instructions follow the per-bone arrays; the fixture has 5 in all.
    size_t instructions = boneArrays + boneBytes;
    EXPECT_EQ(U32(b, instructions), 0u);                       // Wave's morph: kind 0
    EXPECT_EQ(U32(b, instructions + 4), 1u);                   // bone 1
    EXPECT_FLOAT_EQ(F32(b, instructions + 28), 45.0f);         // targetRotation z
    EXPECT_EQ(U32(b, instructions + 88), 1000u);               // endTime
    EXPECT_EQ(U32(b, instructions + 96), 1u);                  // the set: kind 1

    // Material arrays, then the Shader record and the texture path, then the path points.
    size_t skin = instructions + 5 * kBinaryInstructionSize;
    // IndicesOutOfRangeFail puts the triangle bones at word 18 (nine vertex words and nine
    // neighbour words come first), so word 21 lies past Skin's three triangles' entries.
    EXPECT_EQ(U32(b, skin + 21 * kBinaryIndexSize), 0u);       // unused triangleBones words are zero
    // Skin's arrays hold 3 triangle records, V texture coordinates, 6 index words, and 2
    // bending-corner and 2 bending-triangle records, matching its 3 triangles and 2 bending
    // triangles.
    size_t skinEnd = skin + 3 * kBinaryTriangleSize + kBinaryTexCoordSize * V + 2 * 3 * kBinaryIndexSize +
                     2 * kBinaryBendingCornersSize + 2 * kBinaryBendingTriangleSize;
    // A Shader record is written only when the first material has a shader, so the later offsets
    // shift by its size.
    size_t shader = m.materials[0].shader ? kBinaryShaderSize : 0;
    if (shader) {
        EXPECT_EQ(b.compare(skinEnd + 20, 20, "Data/Shaders/glow/\0", 20), 0);
    }
    EXPECT_EQ(b.compare(skinEnd + shader, 23, "Data/Tex/skin tone.png\0", 23), 0);
    // Plain has the other 2 of the 5 triangles and 1 bending triangle, and it is not followed by a
    // texture path.
    size_t plainEnd = skinEnd + shader + kBinaryTexturePathSize + 2 * kBinaryTriangleSize + kBinaryTexCoordSize * V +
                      2 * 3 * kBinaryIndexSize + kBinaryBendingCornersSize + kBinaryBendingTriangleSize;
    // Nothing follows the path's two points; the file ends there.
    EXPECT_EQ(b.size(), plainEnd + 2 * kBinaryPathPointSize);
    EXPECT_FLOAT_EQ(F32(b, plainEnd + kBinaryPathPointSize + 8), 3.0f);
}

// Compares everything the loader fills, mostly by raw bytes, so a float that differs only in its
// bits (such as -0 against 0) also fails.
void ExpectSameModel(const Model &a, const Model &b)
{
    // The per-vertex strides come from this count: 12 bytes for three floats, 2 for vertex bones,
    // 8 for texture coordinates.
    size_t V = qvx7_ModelVertexCount(&a);
    // ASSERTs stop before any memcmp sized by a count that differs between the two models.
    ASSERT_EQ(V, qvx7_ModelVertexCount(&b));
    ASSERT_EQ(a.numBones, b.numBones);
    ASSERT_EQ(a.numMaterials, b.numMaterials);
    ASSERT_EQ(a.numTriangles, b.numTriangles);
    ASSERT_EQ(a.numAnimations, b.numAnimations);
    ASSERT_EQ(a.numPaths, b.numPaths);
    EXPECT_STREQ(a.name, b.name);
    EXPECT_STREQ(a.folder, b.folder);
    EXPECT_EQ(memcmp(a.positions, b.positions, 12 * V), 0);
    EXPECT_EQ(memcmp(a.normals, b.normals, 12 * V), 0);
    EXPECT_EQ(memcmp(a.vertexBones, b.vertexBones, 2 * V), 0);
    EXPECT_EQ(memcmp(a.size, b.size, sizeof a.size), 0);
    EXPECT_EQ(memcmp(a.restCorners, b.restCorners, sizeof a.restCorners), 0);
    // Uses <= so that bone 0 is compared as well.
    for (uint32_t k = 0; k <= a.numBones; k++) {
        const Bone &x = a.bones[k], &y = b.bones[k];
        EXPECT_STREQ(x.name, y.name);
        EXPECT_EQ(x.parent, y.parent);
        EXPECT_EQ(memcmp(x.restMatrix, y.restMatrix, 64), 0);
        EXPECT_EQ(memcmp(x.boxCorners, y.boxCorners, sizeof x.boxCorners), 0);
        ASSERT_EQ(x.numChildren, y.numChildren);
        EXPECT_EQ(memcmp(x.children, y.children, 4 * x.numChildren), 0);
        ASSERT_EQ(x.numVertices, y.numVertices);
        EXPECT_EQ(memcmp(x.vertexIndices, y.vertexIndices, 4 * x.numVertices), 0);
        // Each loaded bone must point back at the model that holds it, not at the one it was
        // compared against.
        EXPECT_EQ(y.model, &b);
    }
    for (uint32_t i = 0; i < a.numMaterials; i++) {
        const Material &x = a.materials[i], &y = b.materials[i];
        size_t T = x.numTriangles;
        EXPECT_STREQ(x.name, y.name);
        ASSERT_EQ(T, y.numTriangles);
        EXPECT_EQ(x.textureUnitMask, y.textureUnitMask);
        EXPECT_EQ(x.textures[0], y.textures[0]);
        EXPECT_EQ(x.shader, y.shader);
        EXPECT_EQ(memcmp(x.color, y.color, 16), 0);
        EXPECT_EQ(memcmp(x.triangleVertices, y.triangleVertices, 12 * T), 0);
        EXPECT_EQ(memcmp(x.triangleNeighbours, y.triangleNeighbours, 12 * T), 0);
        EXPECT_EQ(memcmp(x.triangleBones, y.triangleBones, 4 * T), 0);
        EXPECT_EQ(memcmp(x.faceNormals, y.faceNormals, 12 * T), 0);
        EXPECT_EQ(memcmp(x.texCoords, y.texCoords, 8 * V), 0);
        // One start per bone, bone 0 included: numBones + 1 entries.
        EXPECT_EQ(memcmp(x.boneTriangleStart, y.boneTriangleStart, 4 * (a.numBones + 1)), 0);
        ASSERT_EQ(x.numBendingTriangles, y.numBendingTriangles);
        EXPECT_EQ(memcmp(x.bendingVertices, y.bendingVertices, 12 * x.numBendingTriangles), 0);
        EXPECT_EQ(memcmp(x.bendingTriangles, y.bendingTriangles, 16 * x.numBendingTriangles), 0);
    }
    EXPECT_EQ(memcmp(a.triangles, b.triangles, sizeof(MeshTriangle) * a.numTriangles), 0);
    for (uint32_t i = 0; i < a.numAnimations; i++) {
        EXPECT_STREQ(a.animations[i].name, b.animations[i].name);
        ASSERT_EQ(a.animations[i].numInstructions, b.animations[i].numInstructions);
        EXPECT_EQ(memcmp(a.animations[i].instructions, b.animations[i].instructions,
                         sizeof(AnimationInstruction) * a.animations[i].numInstructions), 0);
    }
    // Only path 0 is compared; the fixture has one path.
    EXPECT_STREQ(a.paths[0].name, b.paths[0].name);
    EXPECT_EQ(memcmp(a.paths[0].points, b.paths[0].points, sizeof(PathPoint) * a.paths[0].numPoints), 0);
    // A model read from the binary file keeps no vertices or seam records, so these stay null.
    EXPECT_EQ(b.vertices, nullptr);
    EXPECT_EQ(b.seamRecords, nullptr);
}

TEST(ModelBinaryFile, RoundTripGivesTheTextModel)
{
    Written w;
    ScopedModel binary;
    // Reads the binary file that the text load in Written wrote.
    ASSERT_TRUE(qvx7_Load_Quorvex_Binary_Mdl(&binary.m, (w.path + "b").c_str()));
    ExpectSameModel(w.text.m, binary.m);

    // With the flag set, the text reader takes the binary file.
    ScopedModel again;
    // The null vertices below show that this load took the binary file and did not parse the text.
    ASSERT_TRUE(qvx7_Load_Quorvex_Mdl(w.path.c_str(), &again.m));
    EXPECT_EQ(again.m.vertices, nullptr);
    ExpectSameModel(w.text.m, again.m);
}

// tests/data/model/fixture.wtfb holds the fixture as an earlier writer wrote it (its folder field set
// to "Data/WTF/"). Reading it and writing the record again gives the same bytes, outside the folder
// field, which the reader takes from where the file lies.
TEST(ModelBinaryFile, AKeptFileReadsAndWritesBackByteForByte)
{
    Written w;
    const std::string kept = ReadFile(std::string(getenv("QVX7_TEST_DATA")) + "/model/fixture.wtfb");
    // Equal sizes show that the record layout has not moved since the kept file was written.
    ASSERT_EQ(kept.size(), w.bytes.size());
    WriteFile(w.path + "b", kept);
    ScopedModel binary;
    ASSERT_TRUE(qvx7_Load_Quorvex_Binary_Mdl(&binary.m, (w.path + "b").c_str()));
    // Encodes in memory without writing a file, so the kept file on disk is not touched.
    std::vector<uint8_t> again = qvx7_EncodeBinaryModel(&binary.m);
    const std::string b(again.begin(), again.end());
    ASSERT_EQ(b.size(), kept.size());
    // The folder field spans bytes 256 to 1279; only it may differ, because the reader fills it
    // from where the file lies.
    const size_t folderEnd = 256 + 1024;
    EXPECT_EQ(b.substr(0, 256), kept.substr(0, 256));
    EXPECT_EQ(b.substr(folderEnd), kept.substr(folderEnd));
}

// A grid model large enough that its big arrays go to the file straight from the record and its
// zero blocks and small fields in several pieces: the streamed file holds exactly the encoded bytes.
TEST(ModelBinaryFile, ALargeModelIsStreamedByteForByte)
{
    // 100 by 100 gives 10000 vertices and 2 * 99 * 99 = 19602 triangles.
    const int n = 100;
    // A text model with one bone, "A", and the header lines that the reader expects.
    std::string text = "Quorvex Mdl\n0\n#Author: tests\n#Date: today\n#Notes: none\n#PNG: 0\n\n#Bones:\n1\nA\n0,1\n";
    text += "#Vertices:\n" + std::to_string(n * n) + "\n";
    char line[128];
    for (int i = 0; i < n * n; i++) {
        // Vertex i lies at column i % n and row i / n, spaced 2 apart in x and z, with y cycling
        // through seven heights.
        snprintf(line, sizeof line, "%f,%f,%f,1\n", (i % n) * 2.0, (i % 7) * 0.5, (i / n) * 2.0);
        text += line;
    }
    text += "#Materials:\n1\nGround\n1\nsmooth=1\n" + std::to_string(2 * (n - 1) * (n - 1)) + "\n";
    for (int q = 0; q < (n - 1) * (n - 1); q++) {
        // Quad q has its corners at row q / 99 and column q % 99; for q = 99 that is row 1, column
        // 0, so a = 100, b = 101, c = 200, d = 201.
        const int a = q / (n - 1) * n + q % (n - 1), b = a + 1, c = a + n, d = c + 1;
        // Each quad gives two triangles, (a, c, b) and (b, c, d), and these share the edge from b
        // to c.
        snprintf(line, sizeof line, "%d,%d,%d,0,0,1,0,0,1\n%d,%d,%d,1,0,1,1,0,1\n", a, c, b, b, c, d);
        text += line;
    }
    TempAppFolder app;
    const std::string path = app.model("grid.wtf");
    WriteFile(path, text);
    ScopedModel model;
    ASSERT_TRUE(qvx7_Load_Quorvex_Mdl(path.c_str(), &model.m));
    const std::vector<uint8_t> encoded = qvx7_EncodeBinaryModel(&model.m);
    const std::string file = ReadFile(path + "b");
    // Checks that the file really is large enough to take the large-file path.
    ASSERT_GT(file.size(), 1000000u);
    // EXPECT_TRUE on the comparison keeps a failure from printing two megabyte-long strings.
    EXPECT_TRUE(file == std::string(encoded.begin(), encoded.end()));
}

// Every file cut short is refused, whichever field the cut falls in, and leaves the record empty.
TEST(ModelBinaryFile, EveryPrefixOfAGoodFileIsRefused)
{
    Written w;
    const std::string good = w.bytes;
    for (size_t n = 0; n < good.size(); n++) {
        ScopedModel m;
        // A cut file of n bytes, from 0 up to one byte short of the whole file.
        ASSERT_FALSE(qvx7_DecodeBinaryModel(&m.m, (const uint8_t *)good.data(), n)) << n << " bytes";
        ASSERT_EQ(m.m.bones, nullptr) << n << " bytes";
    }
}

// Writes x little-endian at the offset, the same order U32 reads; 0x7FFFFFFF becomes FF FF FF 7F.
void PutU32(std::string *b, size_t at, uint32_t x)
{
    for (int i = 0; i < 4; i++) (*b)[at + i] = char(x >> (8 * i));
}

TEST(ModelBinaryFile, DamagedFilesFailAndTheTextIsParsedAgain)
{
    Written w;
    const std::string good = w.bytes;
    // Positions begin after the model record, 3 bone records and 3 animation records, as in
    // GoldenLayout.
    size_t positions = kBinaryModelSize + 3 * kBinaryBoneSize + 3 * kBinaryAnimationSize;
    // kBinaryVertexSize * 7 covers all the per-vertex arrays of the 7 vertices, so the material
    // records start after them.
    size_t materials = positions + kBinaryVertexSize * 7;
    size_t bone1 = kBinaryModelSize + kBinaryBoneSize;
    // The damaged words are numBones at 1280, numFileVertices at 1336 and numTriangles at 1364 (9
    // against the 5 the materials hold), Lower's parent, vertex 0's bone byte (past the 24 * 7
    // bytes of positions and normals), Skin's triangle count, a quiet NaN in a position, and
    // negative infinity as the first normal.
    struct Case {
        const char *what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"half a model record", good.substr(0, 900)},
        {"cut in the vertex arrays", good.substr(0, positions + 40)},
        {"cut in the last block", good.substr(0, good.size() - 3)},
        {"huge bone count", [&] { std::string b = good; PutU32(&b, 1280, 0x7FFFFFFF); return b; }()},
        {"huge vertex count", [&] { std::string b = good; PutU32(&b, 1336, 0xFFFFFFF0); return b; }()},
        {"triangle counts disagree", [&] { std::string b = good; PutU32(&b, 1364, 9); return b; }()},
        {"parent out of range", [&] { std::string b = good; PutU32(&b, bone1 + 672, 7); return b; }()},
        {"vertex bone out of range", [&] { std::string b = good; b[positions + 24 * 7] = 9; return b; }()},
        {"huge triangle count", [&] { std::string b = good; PutU32(&b, materials + 8, 0x40000000); return b; }()},
        {"position not a number", [&] { std::string b = good; PutU32(&b, positions + 4, 0x7FC00000); return b; }()},
        {"infinite normal", [&] { std::string b = good; PutU32(&b, positions + 12 * 7, 0xFF800000); return b; }()},
    };
    for (const Case &c : cases) {
        WriteFile(w.path + "b", c.bytes);
        ScopedModel m;
        EXPECT_FALSE(qvx7_Load_Quorvex_Binary_Mdl(&m.m, (w.path + "b").c_str())) << c.what;
        EXPECT_EQ(m.m.bones, nullptr) << c.what;
        // The text file's flag is 1: the reader falls back to the text and rewrites the binary file.
        ScopedModel text;
        // Each case starts from the same damaged file, so every fallback is tested on its own.
        ASSERT_TRUE(qvx7_Load_Quorvex_Mdl(w.path.c_str(), &text.m)) << c.what;
        // The rewrite restores exactly the good bytes, so the file written by the fallback equals
        // the one Written first read.
        EXPECT_EQ(ReadFile(w.path + "b"), good) << c.what;
    }
}

// A model holding a float that is not finite is not written: the file it would replace stays.
TEST(ModelBinaryFile, AModelWithANumberThatIsNotFiniteIsNotWritten)
{
    Written w;
    // One float each from a vertex position, a bone's box scale and the model's radius.
    for (float *at : {&w.text.m.positions[4], &w.text.m.bones[1].boxScale[0], &w.text.m.radius}) {
        const float kept = *at;
        *at = NAN;
        EXPECT_FALSE(qvx7_Export_Quorvex_Binary_Mdl(&w.text.m, (w.path + "b").c_str()));
        // The refused export leaves the earlier file byte for byte, not a partial one.
        EXPECT_EQ(ReadFile(w.path + "b"), w.bytes);
        *at = kept;
    }
    // With every value restored the export succeeds, so each refusal above came from its NaN
    // alone.
    EXPECT_TRUE(qvx7_Export_Quorvex_Binary_Mdl(&w.text.m, (w.path + "b").c_str()));
}

// A material's wire width and shininess and a wheel bone's steer and brake are read through the
// checks their setters apply: a value the setter would refuse reads as the default, 0, and the rest
// of the file loads; a value the setter takes reads as written.
TEST(ModelBinaryFile, NumbersTheSettersRefuseReadAsTheirDefault)
{
    struct Row {
        const char *what;
        // Returns a pointer into whichever model it is given, so one accessor reads the written
        // model and the decoded one alike.
        float *(*field)(Model &);
        float written, read;
    };
    auto wire = [](Model &m) { return &m.materials[0].wire; };
    auto shininess = [](Model &m) { return &m.materials[1].shininess; };
    auto steer = [](Model &m) { return &m.bones[1].tyreSteer; };
    auto brake = [](Model &m) { return &m.bones[2].tyreBrake; };
    auto torque = [](Model &m) { return &m.bones[1].tyreTorque; };
    const Row rows[] = {
        {"wire width drawn", wire, 3, 3},
        {"wire width none", wire, 0, 0},
        {"wire width under a pixel", wire, 0.5f, 0},
        {"wire width past GL's widths", wire, 65, 0},
        {"wire width negative", wire, -2, 0},
        {"shininess at its top", shininess, 128, 128},
        {"shininess past its top", shininess, 129, 0},
        {"shininess negative", shininess, -1, 0},
        {"steer a right angle", steer, -1.5f, -1.5f},
        {"steer past a half turn", steer, 4, 0},
        {"steer subnormal", steer, 1e-40f, 0},
        {"brake full", brake, 1, 1},
        {"brake past full", brake, 1.5f, 0},
        {"brake negative", brake, -0.25f, 0},
        {"torque any finite", torque, 1e6f, 1e6f},
    };
    for (const Row &row : rows) {
        // A fresh fixture for each row keeps an earlier row's value from carrying over.
        Written w;
        *row.field(w.text.m) = row.written;
        const std::vector<uint8_t> bytes = qvx7_EncodeBinaryModel(&w.text.m);
        ScopedModel read;
        ASSERT_TRUE(qvx7_DecodeBinaryModel(&read.m, bytes.data(), bytes.size())) << row.what;
        // Exact comparison: an accepted value must read back bit for bit, and a refused one as 0.
        EXPECT_EQ(*row.field(read.m), row.read) << row.what;
        // The material count shows that the rest of the file loaded after the refused value.
        EXPECT_EQ(read.m.numMaterials, w.text.m.numMaterials) << row.what;
    }
}

// Indices inside the arrays are checked as well as counts.
TEST(ModelBinaryFile, IndicesOutOfRangeFail)
{
    Written w;
    const Model &m = w.text.m;
    // The same sum as in GoldenLayout: the per-bone arrays follow the path record.
    size_t boneArrays = kBinaryModelSize + 3 * kBinaryBoneSize + 3 * kBinaryAnimationSize + kBinaryVertexSize * 7 +
                        2 * kBinaryMaterialSize + kBinaryPathSize;
    size_t instructions = boneArrays;
    for (uint32_t k = 0; k <= 2; k++)
        instructions += kBinaryIndexSize * (m.bones[k].numVertices + 2 + m.bones[k].numChildren);
    size_t skin = instructions + 5 * kBinaryInstructionSize;
    // Bone 0 has 0 vertices, 2 material slots and 1 child, so word 3 begins bone 1's vertex
    // indices, where 7 is past the last vertex, 6; skin + 4 is the first triangle's second vertex;
    // word 18 begins the triangle bones, where 3 is past bones 0 to 2.
    struct Case {
        const char *what;
        size_t at;
        uint32_t value;
    } cases[] = {
        {"bone vertex index", boneArrays + 3 * kBinaryIndexSize, 7},  // bone 0 has no vertices: its 2 slots and 1 child come first
        {"triangle vertex", skin + 4, 7},
        {"triangle neighbour", skin + 9 * kBinaryIndexSize + 4, 5},
        {"triangle bone", skin + 18 * kBinaryIndexSize, 3},
        {"bone group past the triangles", skin + 3 * kBinaryTriangleSize + kBinaryTexCoordSize * 7 + 2 * kBinaryIndexSize, 3},
    };
    for (const Case &c : cases) {
        std::string b = w.bytes;
        PutU32(&b, c.at, c.value);
        WriteFile(w.path + "b", b);
        ScopedModel model;
        // Each case changes one word of the good file, so the refusal comes from that index alone.
        EXPECT_FALSE(qvx7_Load_Quorvex_Binary_Mdl(&model.m, (w.path + "b").c_str())) << c.what;
    }
}

}  // namespace
