// The flat per-corner arrays: content, corner numbers, centroids, buffers, and the rebuild that fills
// them; the packing of their normals.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>
#include <vector>

#include "mesh_draw_fixture.h"
#include "render/level_rebuild.h"
#include "render/packed_normal.h"
#include "render/render_globals.h"

namespace {

using MeshArrays = MeshDrawTest;

// An array as the last build left it, `perCorner` values a corner: in its buffer where the GL has
// buffers, else in memory.
template <typename Value>
std::vector<Value> ArrayContent(const Value *inMemory, uint32_t buffer, size_t perCorner)
{
    const size_t values = 3 * perCorner * (size_t)gMeshArrayTriangles;
    if (inMemory) return std::vector<Value>(inMemory, inMemory + values);
    std::vector<Value> content(values);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, (GLsizeiptrARB)(values * sizeof(Value)), content.data());
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return content;
}

std::vector<float> Positions() { return ArrayContent(gMeshVertexArray, gMeshVertexArrayBuffer, 3); }

std::vector<int16_t> Normals(bool smooth)
{
    return smooth ? ArrayContent(gMeshVertexNormalArray, gMeshVertexNormalArrayBuffer, kPackedNormalShorts)
                  : ArrayContent(gMeshFaceNormalArray, gMeshFaceNormalArrayBuffer, kPackedNormalShorts);
}

// The shorts a corner's normal packs into.
std::vector<int16_t> Packed(const float normal[3])
{
    std::vector<int16_t> packed(kPackedNormalShorts);
    qvx7_PackNormal(normal, packed.data());
    return packed;
}

std::vector<int16_t> CornerOf(const std::vector<int16_t> &normals, uint32_t corner)
{
    const auto at = normals.begin() + kPackedNormalShorts * corner;
    return std::vector<int16_t>(at, at + kPackedNormalShorts);
}

// Every corner of every triangle against the records it comes from, in the buffers where the GL has
// them (and then no copy in memory), else in the arrays in memory. Both normal arrays are made ready
// first, as drawing a smooth and a flat material would.
void ExpectArraysMatchMesh()
{
    ASSERT_EQ(gMeshArrayTriangles, gNumTriangles);
    qvx7_MakeFlatNormalsReady(true);
    qvx7_MakeFlatNormalsReady(false);
    const bool buffers = gVertexBufferObjectsSupported;
    for (const void *array : {(const void *)gMeshVertexArray, (const void *)gMeshVertexNormalArray, (const void *)gMeshFaceNormalArray})
        ASSERT_EQ(array == nullptr, buffers);
    const std::vector<float> positions = Positions();
    const std::vector<int16_t> normals = Normals(true), faceNormals = Normals(false);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        float sum[3] = {0, 0, 0};
        for (uint32_t k = 0; k < 3; k++) {
            const MeshVertex &v = gVertices[tri.vertices[k]];
            const uint32_t c = 3 * t + k;
            EXPECT_EQ(tri.flatCorners[k], c);
            const float position[3] = {v.x, v.y, v.z};
            for (int a = 0; a < 3; a++) {
                EXPECT_EQ(positions[3 * c + a], position[a]);
                sum[a] += position[a];
            }
            EXPECT_EQ(CornerOf(normals, c), Packed(v.normal));
            EXPECT_EQ(CornerOf(faceNormals, c), Packed(tri.faceNormal));
        }
        for (int a = 0; a < 3; a++) EXPECT_EQ(tri.centroid[a], sum[a] * 0.333333f) << "triangle " << t;
    }
}

TEST_F(MeshArrays, CornersCarryPositionsNormalsAndFaceNormals)
{
    ASSERT_TRUE(gVertexBufferObjectsSupported) << "the offscreen GL should offer vertex buffers";
    MakeCube();
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    ExpectArraysMatchMesh();
}

TEST_F(MeshArrays, FollowTheMeshAsItGrowsAndShrinks)
{
    MakeGrid(2);
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    const uint32_t firstBuffer = gMeshVertexArrayBuffer;
    ResetMesh();
    MakeGrid(80);  // more triangles than the arrays had room for, and than one part of the buffers' filling
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    ExpectArraysMatchMesh();
    EXPECT_EQ(gMeshVertexArrayBuffer, firstBuffer) << "a buffer name is made once";
    ResetMesh();
    MakeCube();
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    ExpectArraysMatchMesh();
}

TEST_F(MeshArrays, WithoutVertexBuffersNoBufferIsMade)
{
    gVertexBufferObjectsSupported = 0;
    MakeCube();
    qvx7_SetupMeshArrays();
    EXPECT_EQ(gMeshVertexArrayBuffer, 0u);
    ExpectArraysMatchMesh();
}

// A build fills the normal arrays the materials draw with; the other is filled when first drawn, and
// every triangle still in the mesh, moved or not since the build, finds its own normals at its own flat
// corners, as a build that had filled it would have left them.
TEST_F(MeshArrays, NormalsNoMaterialDrawsWithWaitUntilOneDoes)
{
    for (bool vbo : {true, false}) {
        SCOPED_TRACE(vbo ? "buffers" : "arrays in memory");
        gVertexBufferObjectsSupported = vbo;
        ResetMesh();
        MakeCube();  // its corners' normals all differ
        qvx7_MakeMeshVertexNormals();
        qvx7_MeshEditorAddMaterial("Smooth")->smooth = 1;
        qvx7_SetupMeshArrays();
        const std::vector<int16_t> vertexNormals = Normals(true);
        gMaterials[gNumMaterials - 1].smooth = 0;
        gMaterials[0].smooth = 0;
        qvx7_SetupMeshArrays();
        if (vbo) {
            EXPECT_EQ(gMeshVertexNormalArrayBuffer, 0u) << "no material draws smooth: no buffer";
        }
        qvx7_DeleteTriangle(3);  // the running game does not rebuild the arrays after this
        qvx7_DeleteTriangle(0);
        qvx7_MakeFlatNormalsReady(true);
        const std::vector<int16_t> lateNormals = Normals(true);
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (uint32_t corner : gTriangles[t].flatCorners)
                EXPECT_EQ(CornerOf(lateNormals, corner), CornerOf(vertexNormals, corner)) << "triangle " << t;
        qvx7_FreeMeshRenderArrays();
    }
}

TEST_F(MeshArrays, RebuildFillsArraysAndMaterialLists)
{
    MakeCube();
    qvx7_MarkAllTriangles(0, 1);
    qvx7_GenerateLevelFromMesh();
    ExpectArraysMatchMesh();
    EXPECT_EQ(gMaterials[0].numTriangles, 12u);
}

// What the GL makes of a packed component, s / 32767, against the float it came from.
TEST(PackedNormal, ComponentsComeBackWithinHalfAStepOrHeldAtTheirBounds)
{
    const float nan = std::nanf("");
    const struct {
        const char *name;
        float normal[3];
        int16_t packed[3];
    } rows[] = {
        {"axes", {1.0f, -1.0f, 0.0f}, {32767, -32767, 0}},
        {"a diagonal", {0.57735027f, 0.57735027f, -0.57735027f}, {18918, 18918, -18918}},
        {"beyond one, held", {1.5f, -7.0f, 1e30f}, {32767, -32767, 32767}},
        {"NaN and infinities", {nan, INFINITY, -INFINITY}, {0, 32767, -32767}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        int16_t packed[kPackedNormalShorts] = {1, 1, 1, 1};
        qvx7_PackNormal(row.normal, packed);
        for (int a = 0; a < 3; a++) EXPECT_EQ(packed[a], row.packed[a]) << "axis " << a;
        EXPECT_EQ(packed[3], 0) << "the pad";
    }
    for (float c = -1.0f; c <= 1.0f; c += 0.001f) {
        const float normal[3] = {c, c, c};
        int16_t packed[kPackedNormalShorts];
        qvx7_PackNormal(normal, packed);
        EXPECT_LE(std::fabs(packed[0] / 32767.0f - c), 0.5f / 32767.0f + 1e-7f) << c;
    }
}

}  // namespace
