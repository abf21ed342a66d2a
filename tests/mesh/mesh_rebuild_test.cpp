// Tests of the rebuild's own work: vertex normals in one pass over the triangles, and triangle boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "mesh/mesh_rebuild.h"
#include "mesh_fixtures.h"
#include "render/level_rebuild.h"

class MeshRebuild : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

// The definition the one-pass normals must match bit for bit: for each vertex, every triangle in index
// order and each of its corners that is the vertex adds the stored face normal.
static std::vector<float> NormalsPerVertex()
{
    std::vector<float> out;
    for (uint32_t v = 0; v < gNumVertices; v++) {
        float n[3] = {0.0f, 0.0f, 0.0f};
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (int k = 0; k < 3; k++)
                if (gTriangles[t].vertices[k] == v)
                    for (int i = 0; i < 3; i++) n[i] += gTriangles[t].faceNormal[i];
        double len = sqrt((double)(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
        if (len != 0.0) {
            for (float &c : n) c = (float)(c / len);
        } else {
            n[0] = 0.0f, n[1] = 1.0f, n[2] = 0.0f;
        }
        out.insert(out.end(), n, n + 3);
    }
    return out;
}

TEST_F(MeshRebuild, OnePassNormalsEqualThePerVertexSumsBitForBit)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-50.0f, 50.0f);
    for (int i = 0; i < 300; i++) qvx7_NewVertex(place(random), place(random), place(random));
    std::uniform_int_distribution<uint32_t> pick(0, 279);  // the last 20 vertices stay unused
    for (int t = 0; t < 2000; t++) {
        uint32_t a = pick(random), b = pick(random), c = t % 50 == 0 ? a : pick(random);  // some repeat a corner
        qvx7_NewTriangle(a, b, c);
    }
    const std::vector<float> expected = NormalsPerVertex();
    qvx7_MakeMeshVertexNormals();
    for (uint32_t v = 0; v < gNumVertices; v++)
        for (int i = 0; i < 3; i++) ASSERT_EQ(gVertices[v].normal[i], expected[3 * v + i]) << "vertex " << v;
    EXPECT_EQ(gVertices[299].normal[1], 1.0f);
}

TEST_F(MeshRebuild, OppositeFacesAndUnusedVerticesGiveTheUpNormal)
{
    MakeTwoTriangles();
    qvx7_InvertTrigFacing(&gTriangles[1]);
    qvx7_MakeMeshVertexNormals();
    // Vertices 1 and 2 carry both faces, which cancel; 0 and 3 carry one each.
    EXPECT_EQ(gVertices[1].normal[1], 1.0f);
    EXPECT_EQ(gVertices[0].normal[1], 1.0f);
    EXPECT_EQ(gVertices[3].normal[1], -1.0f);
}

TEST_F(MeshRebuild, TheRebuildGivesEveryTriangleTheBoxOfItsCorners)
{
    MakeCube();
    uint32_t p = qvx7_NewVertex(3, 4, 5);
    qvx7_NewTriangle(p, p, p);
    qvx7_GenerateLevelFromMesh();
    const float *box = gTriangles[0].bounds;  // (0, 2, 3): x 0..1, y 0..1, z 0
    EXPECT_EQ(box[0], 0.0f);
    EXPECT_EQ(box[3], 1.0f);
    EXPECT_EQ(box[4], 1.0f);
    EXPECT_EQ(box[2], 0.0f);
    EXPECT_EQ(box[5], 0.0f);
    const float *point = gTriangles[12].bounds;
    const float expected[6] = {3, 4, 5, 3, 4, 5};
    for (int i = 0; i < 6; i++) EXPECT_EQ(point[i], expected[i]);
}
