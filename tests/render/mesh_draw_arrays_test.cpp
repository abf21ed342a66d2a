// The flat per-corner arrays: content, corner numbers, centroids, buffers, and the rebuild that fills them.
#include <GL/gl.h>
#include <GL/glext.h>

#include <vector>

#include "mesh_draw_fixture.h"
#include "render/level_rebuild.h"
#include "render/render_globals.h"

namespace {

using MeshArrays = MeshDrawTest;

// An array as the last build left it: in its buffer where the GL has buffers, else in memory.
std::vector<float> ArrayContent(const float *inMemory, uint32_t buffer)
{
    const size_t floats = 9 * (size_t)gMeshArrayTriangles;
    if (inMemory) return std::vector<float>(inMemory, inMemory + floats);
    std::vector<float> content(floats);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    glGetBufferSubDataARB(GL_ARRAY_BUFFER_ARB, 0, (GLsizeiptrARB)(floats * sizeof(float)), content.data());
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    return content;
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
    for (const float *array : {gMeshVertexArray, gMeshVertexNormalArray, gMeshFaceNormalArray})
        ASSERT_EQ(array == nullptr, buffers);
    const std::vector<float> positions = ArrayContent(gMeshVertexArray, gMeshVertexArrayBuffer),
                             normals = ArrayContent(gMeshVertexNormalArray, gMeshVertexNormalArrayBuffer),
                             faceNormals = ArrayContent(gMeshFaceNormalArray, gMeshFaceNormalArrayBuffer);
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
                EXPECT_EQ(normals[3 * c + a], v.normal[a]);
                EXPECT_EQ(faceNormals[3 * c + a], tri.faceNormal[a]);
                sum[a] += position[a];
            }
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
        const std::vector<float> vertexNormals = ArrayContent(gMeshVertexNormalArray, gMeshVertexNormalArrayBuffer);
        gMaterials[gNumMaterials - 1].smooth = 0;
        gMaterials[0].smooth = 0;
        qvx7_SetupMeshArrays();
        if (vbo) {
            EXPECT_EQ(gMeshVertexNormalArrayBuffer, 0u) << "no material draws smooth: no buffer";
        }
        qvx7_DeleteTriangle(3);  // the running game does not rebuild the arrays after this
        qvx7_DeleteTriangle(0);
        qvx7_MakeFlatNormalsReady(true);
        const std::vector<float> lateNormals = ArrayContent(gMeshVertexNormalArray, gMeshVertexNormalArrayBuffer);
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (uint32_t corner : gTriangles[t].flatCorners)
                for (int a = 0; a < 3; a++)
                    EXPECT_EQ(lateNormals[3 * corner + a], vertexNormals[3 * corner + a]) << "triangle " << t;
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

}  // namespace
