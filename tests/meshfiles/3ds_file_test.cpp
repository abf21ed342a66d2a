// Tests of the 3DS reader and writer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "mesh_file_fixture.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_import.h"
#include "model/gl/textures.h"
#include "runtime/file_loaded_list.h"
#include "support/le_bytes.h"

namespace {

std::string Text(const char *s) { return std::string(s, strlen(s) + 1); }

std::string Vertices(std::initializer_list<float> xyz)
{
    std::string data = U16((uint32_t)xyz.size() / 3);
    for (float f : xyz) data += F32(f);
    return Chunk(0x4110, data);
}
// Faces (a, b, c each), then the nested chunks.
std::string Faces(std::initializer_list<uint32_t> corners, const std::string &nested = "")
{
    std::string data = U16((uint32_t)corners.size() / 3);
    int k = 0;
    for (uint32_t c : corners) {
        data += U16(c);
        if (++k % 3 == 0) data += U16(0);
    }
    return Chunk(0x4120, data + nested);
}
std::string FaceMaterial(const char *name, std::initializer_list<uint32_t> faces)
{
    std::string data = Text(name) + U16((uint32_t)faces.size());
    for (uint32_t f : faces) data += U16(f);
    return Chunk(0x4130, data);
}
std::string TexCoords(std::initializer_list<float> uv)
{
    std::string data = U16((uint32_t)uv.size() / 2);
    for (float f : uv) data += F32(f);
    return Chunk(0x4140, data);
}
std::string Object(const char *name, const std::string &children)
{
    return Chunk(0x4000, Text(name) + Chunk(0x4100, children));
}
std::string MaterialChunk(const std::string &children) { return Chunk(0xAFFF, children); }
std::string File(const std::string &editor) { return Chunk(0x4D4D, Chunk(0x0002, U32(3)) + Chunk(0x3D3D, editor)); }

// A triangle of 660-unit sides: (X, Y, Z) in the file is (x, -z, y) in the engine.
const std::string kTriangleVertices = Vertices({0, 0, 0, 660, 0, 0, 0, 660, 0});

}  // namespace

class ThreeDSFile : public MeshFileTest {
  protected:
    bool Import(const std::string &bytes, float scale = 1.0f)
    {
        return qvx7_ImportMeshFrom3DS(Write("t.3ds", bytes).c_str(), scale);
    }
};

TEST_F(ThreeDSFile, WrittenFileReadsBackToTheSameMesh)
{
    ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path("empty.3ds").c_str(), 1.0f));
    const std::string empty = Read(Path("empty.3ds"));
    ASSERT_GE(empty.size(), 6u);
    EXPECT_EQ(empty.substr(0, 6), U16(0x4D4D) + U32((uint32_t)empty.size()));

    MakeCube();
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++) {
            const uint32_t v = gTriangles[t].vertices[k];
            gTriangles[t].u[k] = 0.125f * float(v);  // one pair of coordinates a vertex, as the file holds
            gTriangles[t].v[k] = 0.75f - 0.0625f * float(v);
        }
    const std::vector<MeshVertex> vertices(gVertices, gVertices + gNumVertices);
    const std::vector<MeshTriangle> triangles(gTriangles, gTriangles + gNumTriangles);
    ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path("cube.3ds").c_str(), 2.0f));

    Empty();
    const uint32_t selected = qvx7_NewVertex(5, 5, 5);
    gVertices[selected].selected = 1;
    ASSERT_TRUE(qvx7_ImportMeshFrom3DS(Path("cube.3ds").c_str(), 0.5f));
    EXPECT_FALSE(gVertices[0].selected);
    ASSERT_EQ(gNumVertices, 1 + vertices.size());
    for (uint32_t v = 0; v < vertices.size(); v++) {
        EXPECT_TRUE(gVertices[v + 1].selected);
        EXPECT_FLOAT_EQ(gVertices[v + 1].x, vertices[v].x);
        EXPECT_FLOAT_EQ(gVertices[v + 1].y, vertices[v].y);
        EXPECT_FLOAT_EQ(gVertices[v + 1].z, vertices[v].z);
    }
    ASSERT_EQ(gNumMaterials, 2u);
    EXPECT_STREQ(gMaterials[1].name, gMaterials[0].name) << "the cube's own material by its name";
    ASSERT_EQ(gNumTriangles, triangles.size());
    EXPECT_EQ(gNumEdges, 3 * triangles.size());
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        EXPECT_EQ(gTriangles[t].material, 1u);
        for (int k = 0; k < 3; k++) {
            EXPECT_EQ(gTriangles[t].vertices[k], triangles[t].vertices[k] + 1);
            EXPECT_EQ(gTriangles[t].u[k], triangles[t].u[k]);
            EXPECT_EQ(gTriangles[t].v[k], triangles[t].v[k]);
        }
    }
}

TEST_F(ThreeDSFile, ObjectsMaterialsAndTextureCoordinatesInEitherOrder)
{
    const std::string file = File(
        MaterialChunk(Chunk(0xA000, Text("bark")) + Chunk(0xA020, std::string(18, '\0')) +
                 Chunk(0xA200, Chunk(0xA300, Text("missing.png")))) +
        MaterialChunk("") + Chunk(0x0100, F32(1.0f)) +
        // Coordinates before the faces: every face reads v as 1 - v, listed or not.
        Object("first", kTriangleVertices + TexCoords({0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f}) +
                            Faces({0, 1, 2, 2, 1, 0}, FaceMaterial("bark", {1}))) +
        Object("second", kTriangleVertices + Faces({2, 1, 0})));
    ASSERT_TRUE(Import(file));
    ASSERT_EQ(gNumMaterials, 3u);
    EXPECT_STREQ(gMaterials[1].name, "bark");
    EXPECT_EQ(gMaterials[1].textureUnitMask & 1, 0);
    EXPECT_STREQ(gMaterials[2].name, "---unused---");
    ASSERT_EQ(gNumVertices, 6u);
    EXPECT_FLOAT_EQ(gVertices[2].z, -1.0f);  // file Y is engine -z
    EXPECT_FLOAT_EQ(gVertices[1].x, 1.0f);
    ASSERT_EQ(gNumTriangles, 3u);
    EXPECT_EQ(gTriangles[0].material, 0u);
    EXPECT_FLOAT_EQ(gTriangles[0].v[0], 0.8f);  // 1 - 0.2
    EXPECT_EQ(gTriangles[1].material, 1u);
    EXPECT_FLOAT_EQ(gTriangles[1].u[0], 0.5f);
    EXPECT_FLOAT_EQ(gTriangles[1].v[0], 0.4f);  // 1 - 0.6
    EXPECT_EQ(gTriangles[2].vertices[0], 5u);  // the second object's own vertices
}

// Other programs write an object's coordinates before or after its face list, or inside it: each order
// reads the same corners, (u, 1 - v) of the corner's vertex, and so does a face no material list
// names; the vertices hold the same pair, which a face made on them later takes.
TEST_F(ThreeDSFile, TextureCoordinatesReadTheSameWhereverTheyComeInTheObject)
{
    const std::string vertices = Vertices({0, 0, 0, 660, 0, 0, 0, 660, 0, 660, 660, 0});
    const float uv[4][2] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.5f}};
    const std::string coordinates = TexCoords({0.25f, 0.25f, 0.75f, 0.25f, 0.25f, 0.75f, 0.75f, 0.5f});
    const std::string listed = FaceMaterial("Mat", {0, 1});
    const struct {
        const char *name;
        std::string object;
        uint32_t material;
    } rows[] = {
        {"coordinates before the faces", vertices + coordinates + Faces({0, 1, 2, 1, 3, 2}, listed), 1},
        {"coordinates after the face list", vertices + Faces({0, 1, 2, 1, 3, 2}, listed) + coordinates, 1},
        {"coordinates in the face list behind its material list", vertices + Faces({0, 1, 2, 1, 3, 2}, listed + coordinates), 1},
        {"faces no material list names", vertices + coordinates + Faces({0, 1, 2, 1, 3, 2}), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        ASSERT_TRUE(Import(File(MaterialChunk(Chunk(0xA000, Text("Mat"))) + Object("o", row.object))));
        ASSERT_EQ(gNumTriangles, 2u);
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            EXPECT_EQ(gTriangles[t].material, row.material);
            for (int k = 0; k < 3; k++) {
                const uint32_t v = gTriangles[t].vertices[k];
                EXPECT_EQ(gTriangles[t].u[k], uv[v][0]) << t << ":" << k;
                EXPECT_EQ(gTriangles[t].v[k], 1.0f - uv[v][1]) << t << ":" << k;
            }
        }
        for (uint32_t v = 0; v < gNumVertices; v++) {
            EXPECT_EQ(gVertices[v].u, uv[v][0]);
            EXPECT_EQ(gVertices[v].v, 1.0f - uv[v][1]);
        }
    }
}

// A face list nested in a face list is read past, however deep the nesting: the reading keeps to
// its stack and the faces of the outer list stay.
TEST_F(ThreeDSFile, FaceListsNestedInFaceListsAreReadPast)
{
    const uint32_t depth = 200000;
    std::string nested;
    for (uint32_t level = 0; level < depth; level++) nested += U16(0x4120) + U32(8 * (depth - level)) + U16(0);
    const uint32_t notKept = gMeshFilesWithContentsNotKept;
    EXPECT_TRUE(Import(File(Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, nested)))));
    EXPECT_EQ(gNumTriangles, 1u);
    EXPECT_EQ(gMeshFilesWithContentsNotKept, notKept + 1);
    ExpectMeshConsistent();
}

TEST_F(ThreeDSFile, EntriesNamingWhatTheFileLacksAreSkippedAndReported)
{
    const struct {
        const char *name;
        std::string object;
        uint32_t triangles;
    } rows[] = {
        {"face corner beyond the object's vertices", kTriangleVertices + Faces({0, 1, 3, 0, 1, 2}), 1},
        {"face corner of an earlier object", Faces({0, 1, 2}), 0},
        {"face number beyond the faces", kTriangleVertices + Faces({0, 1, 2}) + FaceMaterial("Default", {0, 1}), 1},
        {"material this import did not make", kTriangleVertices + Faces({0, 1, 2}) + FaceMaterial("Default", {0}), 1},
        {"more coordinates than vertices", kTriangleVertices + TexCoords({0, 0, 0, 0, 0, 0, 0, 0}), 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        Import(File(Object("good", kTriangleVertices + Faces({0, 1, 2}))));
        EXPECT_FALSE(Import(File(MaterialChunk(Chunk(0xA000, Text("bark"))) + Object("bad", row.object))));
        EXPECT_EQ(gNumTriangles, 1 + row.triangles);
        ExpectMeshConsistent();
        for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].material, 0u);
    }
}

TEST_F(ThreeDSFile, DamagedChunksEndTheDataAndReportFailure)
{
    const std::string good = File(Object("o", kTriangleVertices + Faces({0, 1, 2})));
    std::string shortLength = good, pastParent = good, countTooBig = good, pastFile = good;
    const size_t object = good.find(Text("o")) - 6;
    shortLength.replace(object + 2, 4, U32(5));
    pastParent.replace(object + 2, 4, U32(0x7FFFFFFF));
    countTooBig.replace(good.find(kTriangleVertices) + 6, 2, U16(4));
    pastFile.replace(2, 4, U32((uint32_t)good.size() + 100));
    const struct {
        const char *name;
        std::string bytes;
    } rows[] = {
        {"chunk length below its header", shortLength},
        {"chunk length past its parent", pastParent},
        {"vertex count past the chunk", countTooBig},
        {"main chunk past the file", pastFile},
        {"name without its zero", Chunk(0x4D4D, Chunk(0x3D3D, Chunk(0x4000, "abc")))},
        {"no editor data", Chunk(0x4D4D, Chunk(0x0002, U32(3)))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        EXPECT_FALSE(Import(row.bytes));
        ExpectMeshConsistent();
    }
    Empty();
    EXPECT_FALSE(Import(""));
    EXPECT_FALSE(Import("PK\3\4 not a 3DS file"));
    EXPECT_EQ(gNumMaterials, 1u);
}

TEST_F(ThreeDSFile, EveryTruncatedPrefixReportsFailureAndStaysConsistent)
{
    MakeCube();
    qvx7_ExportMeshTo3DS(Path("cube.3ds").c_str(), 1.0f);
    const std::string whole = Read(Path("cube.3ds"));
    for (size_t n = 0; n < whole.size(); n++) {
        Empty();
        ASSERT_FALSE(Import(whole.substr(0, n))) << n;
        ExpectMeshConsistent();
    }
}

// A texture coordinate that is not finite or is beyond 1000000 refuses the import whole, on a face
// corner or on a vertex of no face (new triangles later copy a vertex's coordinates).
TEST_F(ThreeDSFile, ImportRefusesTextureCoordinatesBeyondTheLimit)
{
    const struct {
        const char *what;
        std::string file;
    } rows[] = {
        {"a face corner at 2e6",
         File(Object("o", kTriangleVertices + TexCoords({0, 0, 2e6f, 0, 0, 1}) + Faces({0, 1, 2})))},
        {"a vertex of no face not a number",
         File(Object("o", Vertices({0, 0, 0, 660, 0, 0, 0, 660, 0, 0, 0, 660}) + TexCoords({0, 0, 1, 0, 0, 1, NAN, 0}) +
                              Faces({0, 1, 2})))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        Empty();
        console().clear();
        const std::string path = Write("t.3ds", row.file);
        EXPECT_FALSE(qvx7_LoadMesh_sf_b(path.c_str(), 100.0f));
        EXPECT_EQ(gNumVertices, 0u);
        EXPECT_EQ(gNumTriangles, 0u);
        const std::string refused = "-- The mesh file holds numbers that are not finite or are beyond 1000000 at this "
                                    "scale; nothing was imported: \"" + path + "\"";
        EXPECT_EQ(console(), std::vector<std::string>{refused});
    }
}

TEST_F(ThreeDSFile, WriterRefusesMoreVerticesThanTheFileCounts)
{
    qvx7_ReserveMeshRecords(65536, 0, 0);
    for (int i = 0; i < 65536; i++) qvx7_NewVertex(0, 0, 0);
    qvx7_ExportMeshTo3DS(Path("big.3ds").c_str(), 1.0f);
    EXPECT_EQ(Read(Path("big.3ds")), "");
    ASSERT_FALSE(console().empty());
    EXPECT_NE(console().back().find("65535"), std::string::npos);
}

namespace {

// A wall of two triangles on the material "Brick", whose texture lies beside the file, with a pair of
// texture coordinates at each corner, as a modelling program writes it.
std::string TexturedWall()
{
    const std::string vertices = Vertices({-5, -5, 0, 5, -5, 0, 5, 5, 0, -5, 5, 0});
    const std::string brick = MaterialChunk(Chunk(0xA000, Text("Brick")) + Chunk(0xA200, Chunk(0xA300, Text("tex.png"))));
    return File(brick + Object("wall", vertices + TexCoords({0, 0, 1, 0, 1, 1, 0, 1}) +
                                           Faces({0, 1, 2, 0, 2, 3}, FaceMaterial("Brick", {0, 1}))));
}

// The materials by name and first-unit texture, and each triangle's corners, material and coordinates.
std::string MeshSummary()
{
    std::string out;
    for (uint32_t m = 0; m < gNumMaterials; m++)
        out += std::string(gMaterials[m].name) + "=" +
               ((gMaterials[m].textureUnitMask & 1) && gMaterials[m].textures[0] ? gMaterials[m].textures[0]->path : "") + ";";
    char corner[160];
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++) {
            const MeshTriangle &tr = gTriangles[t];
            snprintf(corner, sizeof corner, "\n%u:%u m%u %a %a", t, tr.vertices[k], tr.material, tr.u[k], tr.v[k]);
            out += corner;
        }
    return out;
}

}  // namespace

// A textured model read whole and exported again reads back with what a 3DS file holds: the material
// names, each face's material, the texture of each material (asked for by its whole name, wherever
// it lies from the file's folder) and the corners' texture coordinates. (The textures do not load
// here; a model whose texture did load is exported over itself in the script tests.)
TEST_F(ThreeDSFile, ExportOfATexturedModelReadsBackItsMaterialsTexturesAndCoordinates)
{
    const struct {
        const char *name;
        const char *target;   // in the application folder; the model is read from m3/wall.3ds
        const char *texture;  // Brick's texture, relative to the application folder
    } rows[] = {
        {"the texture beside the file", "m3/copy.3ds", "m3/tex.png"},
        {"the texture in a folder beside the file's", "m3/beside.3ds", "tx/brick.png"},
        {"the texture below the file's folder", "m3/below.3ds", "m3/maps/brick.png"},
        {"the file below the texture's folder", "m3/deep/er/wall.3ds", "m3/tex.png"},
    };
    ASSERT_EQ(system(("mkdir -p '" + Path("m3/deep/er") + "'").c_str()), 0);
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        const std::string wall = Write("m3/wall.3ds", TexturedWall());
        ASSERT_TRUE(qvx7_LoadMesh_sf_b(wall.c_str(), 100.0f));
        ASSERT_EQ(gNumMaterials, 2u);
        EXPECT_STREQ(gMaterials[1].name, "Brick");
        Texture texture{};  // as a texture that loaded would be
        snprintf(texture.path, sizeof texture.path, "%s", row.texture);
        gMaterials[1].textures[0] = &texture;
        gMaterials[1].textureUnitMask |= 1;
        qvx7_MeshEditorAddMaterial("Stone");  // a second material, without a texture, on one face
        gTriangles[1].material = 2;
        const std::string before = MeshSummary();
        console().clear();
        ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path(row.target).c_str(), 1.0f));
        EXPECT_EQ(console(), std::vector<std::string>{});
        Empty();
        qvx7_ClearLoadedFileList();
        ASSERT_TRUE(qvx7_LoadMesh_sf_b(Path(row.target).c_str(), 100.0f));
        EXPECT_EQ(qvx7_FilesNotFound(), std::vector<std::string>{row.texture}) << "the texture asked for by its whole name";
        gMaterials[1].textures[0] = &texture;  // it did not load here: put it back to compare the rest
        gMaterials[1].textureUnitMask |= 1;
        EXPECT_EQ(MeshSummary(), before);
    }
}

// What a 3DS file cannot hold is refused with a console line naming it, and the file there stays:
// a vertex whose corners differ in their coordinates (the file holds one pair a vertex), two used
// materials of one name but different textures (faces name their material by name), and a texture
// whose path from the file's folder is longer than the file's 255 characters. Two materials of one
// name and one texture are written as one and read back so.
TEST_F(ThreeDSFile, ExportRefusesWhatTheFileCannotHold)
{
    const std::string deep = [] {
        std::string folder;
        for (int k = 0; k < 90; k++) folder += "d/";
        return folder;
    }();
    const struct {
        const char *name;
        std::function<void(Texture *, Texture *)> change;
        std::string target;
        const char *told;  // a part of the first console line; null when the file is written
    } rows[] = {
        {"a vertex with two pairs of coordinates", [](Texture *, Texture *) { gTriangles[0].u[0] += 0.5f; }, "x.3ds",
         "vertex "},
        {"two materials of one name, different textures",
         [](Texture *a, Texture *b) {
             qvx7_MeshEditorAddMaterial("Brick");
             qvx7_MeshEditorAddMaterial("Brick");
             snprintf(a->path, sizeof a->path, "a.png");
             snprintf(b->path, sizeof b->path, "b.png");
             gMaterials[1].textures[0] = a, gMaterials[2].textures[0] = b;
             gMaterials[1].textureUnitMask = gMaterials[2].textureUnitMask = 1;
             for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = 1 + t % 2;
         },
         "x.3ds", "two materials of this name with different textures: \"Brick\""},
        {"a texture 255 steps up", [](Texture *a, Texture *) {
             snprintf(a->path, sizeof a->path, "t.png");
             gMaterials[0].textures[0] = a;
             gMaterials[0].textureUnitMask = 1;
         },
         deep + "x.3ds", "could not name this texture"},
        {"two materials of one name and one texture",
         [](Texture *a, Texture *) {
             qvx7_MeshEditorAddMaterial("Brick");
             qvx7_MeshEditorAddMaterial("Brick");
             snprintf(a->path, sizeof a->path, "a.png");
             gMaterials[1].textures[0] = gMaterials[2].textures[0] = a;
             gMaterials[1].textureUnitMask = gMaterials[2].textureUnitMask = 1;
             for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = 1 + t % 2;
         },
         "x.3ds", nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        MakeCube();
        const std::string target = Path(row.target);
        if (row.target == "x.3ds") {
            ASSERT_TRUE(qvx7_ExportMeshTo3DS(target.c_str(), 1.0f));
        }
        const std::string kept = Read(target);
        Texture a{}, b{};
        row.change(&a, &b);
        console().clear();
        EXPECT_EQ(qvx7_ExportMeshTo3DS(target.c_str(), 1.0f), row.told == nullptr);
        if (row.told) {
            EXPECT_EQ(Read(target), kept);
            ASSERT_FALSE(console().empty());
            EXPECT_NE(console()[0].find(row.told), std::string::npos) << console()[0];
            const std::string named = "\"" + target + "\"";
            EXPECT_EQ(console().back().compare(console().back().size() - std::min(named.size(), console().back().size()),
                                               std::string::npos, named),
                      0)
                << "the file named: " << console().back();
            continue;
        }
        Empty();
        ASSERT_TRUE(qvx7_ImportMeshFrom3DS(target.c_str(), 1.0f));
        ASSERT_EQ(gNumMaterials, 2u) << "one Brick in the file";
        EXPECT_STREQ(gMaterials[1].name, "Brick");
        for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].material, 1u);
        ExpectMeshConsistent();
    }
}

// Any mesh whose vertices hold one pair of texture coordinates each, on materials of names and
// textures of their own, reads back from its 3DS file with its materials, faces and coordinates, on
// the corners and on the vertices, of a face or not (v in 1/4096 steps, which the file's 1 - v holds
// exactly; u as it is), and written again keeps the places it read. Fixed seeds.
TEST_F(ThreeDSFile, RandomMeshesReadBackWithTheirMaterialsAndCoordinates)
{
    const char *names[] = {"A", "B", "C"};
    for (uint32_t seed = 1; seed <= 40; seed++) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        Empty();
        Texture textures[3] = {};
        for (int k = 0; k < 3; k++) {
            qvx7_MeshEditorAddMaterial(names[k]);
            if (random() % 2 == 0) continue;
            snprintf(textures[k].path, sizeof textures[k].path, "t%d/%s.png", int(random() % 2), names[k]);
            gMaterials[k + 1].textures[0] = &textures[k];
            gMaterials[k + 1].textureUnitMask = 1;
        }
        const uint32_t vertices = 3 + random() % 10;
        bool used[4] = {};
        std::uniform_real_distribution<float> place(-3.0f, 3.0f), u(-2.0f, 2.0f);
        std::vector<float> vs;
        for (uint32_t i = 0; i < vertices; i++) {
            qvx7_NewVertex(place(random), place(random), place(random));
            gVertices[i].u = u(random);
            vs.push_back(float(int(random() % 16384) - 4096) / 4096.0f);
            gVertices[i].v = vs.back();
        }
        std::vector<float> us;
        for (uint32_t i = 0; i < vertices; i++) us.push_back(gVertices[i].u);
        for (uint32_t t = 0, n = 1 + random() % 12; t < n; t++) {
            const uint32_t a = random() % vertices, b = (a + 1 + random() % (vertices - 1)) % vertices;
            uint32_t c = random() % vertices;
            while (c == a || c == b) c = (c + 1) % vertices;
            const uint32_t tri = qvx7_NewTriangle(a, b, c);
            gTriangles[tri].material = random() % 4;
            used[gTriangles[tri].material] = true;
            for (int k = 0; k < 3; k++) gTriangles[tri].v[k] = vs[gTriangles[tri].vertices[k]];
        }
        std::string before = MeshSummary();
        const std::string file = Path("r" + std::to_string(seed) + ".3ds");  // one naming a texture not there stays
        ASSERT_TRUE(qvx7_ExportMeshTo3DS(file.c_str(), 1.0f)) << (console().empty() ? "" : console().back());
        Empty();
        qvx7_ClearLoadedFileList();
        ASSERT_TRUE(qvx7_ImportMeshFrom3DS(file.c_str(), 1.0f));
        // The import makes a material of each used one after its own Default: number them back by name.
        for (uint32_t t = 0; t < gNumTriangles; t++) {
            const char *name = gMaterials[gTriangles[t].material].name;
            ASSERT_GE(gTriangles[t].material, 1u);
            uint32_t level = 0;
            for (uint32_t k = 0; k < 3; k++)
                if (strcmp(name, names[k]) == 0) level = k + 1;
            gTriangles[t].material = level;
        }
        const std::vector<std::string> asked = qvx7_FilesNotFound();
        for (int k = 0; k < 3; k++)
            if (used[k + 1] && textures[k].path[0] && std::find(asked.begin(), asked.end(), textures[k].path) == asked.end())
                ADD_FAILURE() << "the texture not asked for: " << textures[k].path;
        before = before.substr(before.find('\n'));
        const std::string summary = MeshSummary();
        EXPECT_EQ(summary.substr(summary.find('\n')), before);
        ASSERT_EQ(gNumVertices, vertices);
        for (uint32_t i = 0; i < vertices; i++) {
            EXPECT_EQ(gVertices[i].u, us[i]) << "vertex " << i;  // what a face made on it later takes
            EXPECT_EQ(gVertices[i].v, vs[i]) << "vertex " << i;
        }
        // The mesh read back, written and read again, holds the same places: the first export
        // already wrote numbers that read back to what it had.
        const std::vector<MeshVertex> read(gVertices, gVertices + gNumVertices);
        ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path("again.3ds").c_str(), 1.0f));
        Empty();
        ASSERT_TRUE(qvx7_ImportMeshFrom3DS(Path("again.3ds").c_str(), 1.0f));
        ASSERT_EQ(gNumVertices, vertices);
        for (uint32_t i = 0; i < vertices; i++) {
            EXPECT_EQ(gVertices[i].x, read[i].x) << "vertex " << i;
            EXPECT_EQ(gVertices[i].y, read[i].y) << "vertex " << i;
            EXPECT_EQ(gVertices[i].z, read[i].z) << "vertex " << i;
        }
    }
}

// An object of two face lists, each with its material list numbering the list's own faces: each face
// on its own list's material, read whole, so that an export over the file writes the same mesh.
TEST_F(ThreeDSFile, EachFaceListsMaterialListNamesItsOwnFaces)
{
    const std::string file =
        File(MaterialChunk(Chunk(0xA000, Text("Red"))) + MaterialChunk(Chunk(0xA000, Text("Blue"))) +
             Object("qvx7export", Vertices({0, 0, 0, 660, 0, 0, 0, 660, 0, 660, 660, 0}) +
                                      Faces({0, 1, 2}, FaceMaterial("Red", {0})) + Faces({1, 3, 2}, FaceMaterial("Blue", {0}))));
    ASSERT_TRUE(Import(file));
    ASSERT_EQ(gNumTriangles, 2u);
    EXPECT_STREQ(gMaterials[gTriangles[0].material].name, "Red");
    EXPECT_STREQ(gMaterials[gTriangles[1].material].name, "Blue");
    const std::string read = MeshSummary();
    ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path("t.3ds").c_str(), 1.0f));
    EXPECT_NE(Read(Path("t.3ds")), file);
    Empty();
    ASSERT_TRUE(Import(Read(Path("t.3ds"))));
    EXPECT_EQ(MeshSummary(), read);
}

// A 3DS file that holds what the import does not keep loads as ever, but an export over it would
// lose that: the export keeps the file and names it. The chunks the import reads, and what the
// writer writes as it writes them, let the export replace the file.
TEST_F(ThreeDSFile, ChunksTheImportDoesNotKeepKeepTheFileFromAnExport)
{
    const std::string kRefused = "-- Could not save the mesh: the file did not read whole; saves keep it as it is: \"";
    const char *kLongName = "Materials/Library/Architecture/Exterior/Walls/Old_Town_Wall_Brick_Weathered_A";
    MakeCube();
    ASSERT_TRUE(qvx7_ExportMeshTo3DS(Path("w.3ds").c_str(), 1.0f));
    const std::string written = Read(Path("w.3ds")), grey = F32(0.8f) + F32(0.8f) + F32(0.8f);
    const size_t greyAt = written.find(grey), nameAt = written.find("qvx7export");
    ASSERT_NE(greyAt, std::string::npos);
    ASSERT_NE(nameAt, std::string::npos);
    const std::string red = written.substr(0, greyAt) + F32(0.9f) + F32(0.1f) + F32(0.1f) + written.substr(greyAt + grey.size());
    const std::string renamed = written.substr(0, nameAt) + "WheelFront" + written.substr(nameAt + 10);

    const std::string triangle = kTriangleVertices + Faces({0, 1, 2});
    const auto file = [](const std::string &editor, const std::string &after = "") {
        return Chunk(0x4D4D, Chunk(0x0002, U32(3)) + Chunk(0x3D3D, editor) + after);
    };
    const std::string flaggedFace = Chunk(0x4120, U16(1) + U16(0) + U16(1) + U16(2) + U16(7));
    const std::string matrix = Chunk(0x4160, std::string(48, '\0'));
    // A texture that is there, on the material's face.
    const std::string map = Chunk(0xA300, Text("t.png")), faced = kTriangleVertices + Faces({0, 1, 2}, FaceMaterial("Red", {0}));
    const std::string textured = MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA200, map));
    const struct {
        const char *name;
        std::string bytes;
        bool replaced;
    } rows[] = {
        {"what the writer wrote", written, true},
        {"only the chunks the import reads", file(Object("qvx7export", triangle)), true},
        {"master scale of one", file(Chunk(0x0100, F32(1.0f)) + Object("qvx7export", triangle)), true},
        {"material colour of its own", red, false},
        {"object name of its own", renamed, false},
        {"second object", file(Object("qvx7export", triangle) + Object("qvx7export", triangle)), false},
        {"light behind the triangles in the object",
         file(Chunk(0x4000, Text("qvx7export") + Chunk(0x4100, triangle) + Chunk(0x4600, F32(0) + F32(0) + F32(0)))), false},
        {"smoothing groups", file(Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, Chunk(0x4150, U32(1))))), false},
        {"placement matrix", file(Object("qvx7export", triangle + matrix)), false},
        {"face flags", file(Object("qvx7export", kTriangleVertices + flaggedFace)), false},
        {"master scale of two", file(Chunk(0x0100, F32(2.0f)) + Object("qvx7export", triangle)), false},
        {"mesh version in the editor data", file(Chunk(0x3D3E, U32(3)) + Object("qvx7export", triangle)), false},
        {"material shininess of its own",
         file(MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA040, Chunk(0x0030, U16(50)))) + Object("qvx7export", triangle)), false},
        {"texture map alone", file(MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA200, map)) + Object("qvx7export", faced)), true},
        {"texture map setting",
         file(MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA200, map + Chunk(0xA354, F32(2.0f)))) + Object("qvx7export", faced)),
         false},
        {"key frames behind the editor data", file(Object("qvx7export", triangle), Chunk(0xB000, Chunk(0xB00A, U16(5)))), false},
        {"face list nested in the face list", file(Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, Faces({0, 1, 2})))), false},
        // What the import reads of the materials but an export would drop or change.
        {"material no face is on",
         file(textured + MaterialChunk(Chunk(0xA000, Text("Spare")) + Chunk(0xA200, map)) + Object("qvx7export", faced)), false},
        {"second material of one name", file(textured + textured + Object("qvx7export", faced)), false},
        {"faces no material list names beside the file's one material", file(textured + Object("qvx7export", triangle)), false},
        {"material with two names",
         file(MaterialChunk(Chunk(0xA000, Text("Old")) + Chunk(0xA000, Text("Red")) + Chunk(0xA200, map)) + Object("qvx7export", faced)),
         false},
        {"material without a name", file(MaterialChunk(Chunk(0xA200, map)) + textured + Object("qvx7export", faced)), false},
        {"map with two file names",
         file(MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA200, Chunk(0xA300, Text("u.png")) + map)) + Object("qvx7export", faced)),
         false},
        {"two maps",
         file(MaterialChunk(Chunk(0xA000, Text("Red")) + Chunk(0xA200, Chunk(0xA300, Text("u.png"))) + Chunk(0xA200, map)) +
                  Object("qvx7export", faced)),
         false},
        {"face on two materials",
         file(textured + MaterialChunk(Chunk(0xA000, Text("Two"))) +
                  Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, FaceMaterial("Red", {0}) + FaceMaterial("Two", {0})))),
         false},
        // Other programs' orders and lists that read whole.
        {"face listed twice under its material",
         file(textured + Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, FaceMaterial("Red", {0, 0})))), true},
        {"coordinates after the faces", file(textured + Object("qvx7export", faced + TexCoords({0, 0, 1, 0, 0, 1}))), true},
        {"bytes behind the main chunk", file(Object("qvx7export", triangle)) + "tail", false},
        // Names the material list stores otherwise than given.
        {"material name holding a line break",
         file(MaterialChunk(Chunk(0xA000, Text("Re\n1"))) + Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, FaceMaterial("Re\n1", {0})))),
         false},
        {"material name longer than its field",
         file(MaterialChunk(Chunk(0xA000, Text(kLongName))) + Object("qvx7export", kTriangleVertices + Faces({0, 1, 2}, FaceMaterial(kLongName, {0})))),
         false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        Empty();
        TexturesThere({"t.png", "u.png"});
        qvx7_ClearLoadedFileList();
        EXPECT_TRUE(Import(row.bytes)) << "the mesh loads as ever";
        EXPECT_GT(gNumTriangles, 0u);
        console().clear();
        EXPECT_EQ(qvx7_ExportMeshTo3DS(Path("t.3ds").c_str(), 1.0f), row.replaced);
        if (!row.replaced) {
            EXPECT_EQ(Read(Path("t.3ds")), row.bytes);
            EXPECT_EQ(console(), std::vector<std::string>{kRefused + Path("t.3ds") + "\""});
        } else if (row.bytes == written) {
            EXPECT_EQ(Read(Path("t.3ds")), written) << "the writer's own file written again as it was";
        } else {
            EXPECT_NE(Read(Path("t.3ds")), row.bytes);
        }
    }
}

// Material names the material list cannot keep as given (a line break, too long, given twice) are
// stored as distinct lines that fit, each face stays on its own material, the import counts the file
// as not kept whole, and the exports of the mesh read back the names stored.
TEST_F(ThreeDSFile, MaterialNamesAreStoredAsDistinctLinesThatFit)
{
    const std::string longName(70, 'w');
    const std::vector<NamesRow> rows = {
        {"names as the writer writes them", {"Red", "Blue"}},
        {"a line break", {"Re\n1", "Re"}},
        {"a CR LF line end", {"Red\r\n"}},
        {"names alike in the field's length", {longName + "A", longName + "B"}},
        {"a name given twice", {"Red", "Red"}},
        {"a name as one made distinct ends", {"Red", "Red", "Red~2"}},
    };
    const auto file = [](const std::vector<std::string> &names) {
        std::string materials, vertices = U16((uint32_t)names.size() * 3), faces = U16((uint32_t)names.size()), lists;
        for (uint32_t m = 0; m < names.size(); m++) {
            materials += MaterialChunk(Chunk(0xA000, names[m] + '\0'));
            for (float xyz : {0.0f, 0.0f, 10.0f * m, 660.0f, 0.0f, 10.0f * m, 0.0f, 660.0f, 10.0f * m}) vertices += F32(xyz);
            faces += U16(3 * m) + U16(3 * m + 1) + U16(3 * m + 2) + U16(0);
            lists += Chunk(0x4130, names[m] + '\0' + U16(1) + U16(m));
        }
        return File(materials + Object("qvx7export", Chunk(0x4110, vertices) + Chunk(0x4120, faces + lists)));
    };
    ExpectImportedNamesFollowTheRule(rows, [&](const std::vector<std::string> &names) { return Import(file(names)); });
}
