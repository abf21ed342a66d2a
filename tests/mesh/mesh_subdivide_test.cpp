// Tests of subdivision: splitting into four, shared midpoints, T-junction repair and texture coordinates.
#include <gtest/gtest.h>

#include "mesh/mesh_commands.h"
#include "mesh/mesh_subdivide.h"
#include "mesh_fixtures.h"

// Triangle (0, 1, 2) at (0, 0, 0), (0, 0, 2), (2, 0, 0), facing +y, with its three edges.
static void MakeLoneTriangle()
{
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewVertex(0, 0, 2);
    qvx7_NewVertex(2, 0, 0);
    AddTriangleWithEdges(0, 1, 2);
}

class MeshSubdivide : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

// The vertex at a point, or -1.
static int32_t VertexAt(float x, float y, float z)
{
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].x == x && gVertices[i].y == y && gVertices[i].z == z) return (int32_t)i;
    return -1;
}

TEST_F(MeshSubdivide, ALoneSelectedTriangleBecomesFourWithNineEdges)
{
    MakeLoneTriangle();
    SelectAll();
    qvx7_SubdivideMesh();
    EXPECT_EQ(gNumTriangles, 4u);
    EXPECT_EQ(gNumVertices, 6u);
    EXPECT_EQ(gNumEdges, 9u);
    EXPECT_EQ(CountSelected(), 6);
    EXPECT_FALSE(gSendUpdateMeshEvent);
    for (uint32_t e = 0; e < gNumEdges; e++)
        EXPECT_EQ(TrianglesOnSide(gEdges[e].a, gEdges[e].b), gEdges[e].a < 3 || gEdges[e].b < 3 ? 1 : 2);
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].faceNormal[1], gTriangles[0].faceNormal[1]);
}

TEST_F(MeshSubdivide, NeighboursShareTheMidpointOfTheirCommonSide)
{
    MakeTwoTriangles();
    SelectAll();
    qvx7_SubdividePolys();
    EXPECT_EQ(gNumTriangles, 8u);
    EXPECT_EQ(gNumVertices, 4u + 5u);
    int32_t shared = VertexAt(1, 0, 1);
    ASSERT_GE(shared, 0);
    EXPECT_EQ(TrianglesOnSide(1, (uint32_t)shared), 2);
    EXPECT_EQ(TrianglesOnSide(1, 2), 0);
}

TEST_F(MeshSubdivide, AnUnselectedNeighbourIsCutAtTheMidpointSoNoTJunctionRemains)
{
    MakeTwoTriangles();  // (0, 2, 1) selected, (1, 2, 3) not
    gVertices[1].u = 1.0f;
    gVertices[2].v = 1.0f;
    gTriangles[1].u[0] = 1.0f;  // corner 1 of the neighbour
    gTriangles[1].v[1] = 1.0f;  // corner 2 of the neighbour
    SelectVertices({0, 1, 2});
    qvx7_SubdividePolys();
    ASSERT_EQ(gNumTriangles, 4u + 2u);
    int32_t m = VertexAt(1, 0, 1);
    ASSERT_GE(m, 0);
    EXPECT_EQ(TrianglesOnSide(1, 2), 0);
    EXPECT_EQ(TrianglesOnSide(3, (uint32_t)m), 2);  // the new edge from the midpoint to the third corner
    EXPECT_TRUE(qvx7_EdgeExists((uint32_t)m, 3));
    EXPECT_TRUE(qvx7_EdgeExists(1, (uint32_t)m) && qvx7_EdgeExists((uint32_t)m, 2));
    // Both halves take at m the mean of the neighbour's coordinates at 1 and 2.
    for (uint32_t t : {1u, 5u}) {
        const MeshTriangle &half = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            if (half.vertices[k] != (uint32_t)m) continue;
            EXPECT_EQ(half.u[k], 0.5f);
            EXPECT_EQ(half.v[k], 0.5f);
        }
    }
    EXPECT_FALSE(gVertices[3].selected);
}

TEST_F(MeshSubdivide, WithoutEdgeRecordsMidpointsAreNotShared)
{
    MakeTwoTriangles();
    qvx7_DeleteVertices(true);
    MakeTwoTriangles();
    while (gNumEdges) qvx7_DeleteEdge(0);
    SelectAll();
    qvx7_SubdividePolys();
    EXPECT_EQ(gNumTriangles, 8u);
    EXPECT_EQ(gNumVertices, 4u + 6u);
    EXPECT_EQ(gNumEdges, 6u);
}

TEST_F(MeshSubdivide, TextureCoordinatesAtMidpointsAreTheMeansOfTheCorners)
{
    MakeLoneTriangle();
    MeshTriangle &t = gTriangles[0];
    const float u[3] = {0, 0, 1}, v[3] = {0, 1, 0};
    for (int k = 0; k < 3; k++) t.u[k] = u[k], t.v[k] = v[k];
    SelectAll();
    qvx7_SubdividePolys();
    const int32_t m01 = VertexAt(0, 0, 1), m12 = VertexAt(1, 0, 1), m20 = VertexAt(1, 0, 0);
    for (uint32_t i = 0; i < gNumTriangles; i++)
        for (int k = 0; k < 3; k++) {
            const int32_t c = (int32_t)gTriangles[i].vertices[k];
            const float gu = gTriangles[i].u[k], gv = gTriangles[i].v[k];
            if (c == m01) {
                EXPECT_TRUE(gu == 0.0f && gv == 0.5f);
            } else if (c == m12) {
                EXPECT_TRUE(gu == 0.5f && gv == 0.5f);
            } else if (c == m20) {
                EXPECT_TRUE(gu == 0.5f && gv == 0.0f);
            }
        }
}

TEST_F(MeshSubdivide, AGridPatchSubdividesWithoutTJunctionsAndNothingSelectedChangesNothing)
{
    MakeGrid(3);
    qvx7_SubdividePolys();
    EXPECT_EQ(gNumTriangles, 18u);
    EXPECT_EQ(gNumVertices, 16u);

    SelectVertices({0, 1, 4, 5, 6, 9, 10});  // a patch in the corner
    qvx7_SubdividePolys();
    // Every edge is a side of one triangle on the border or two inside; a T-junction would leave an
    // edge whose side no triangle has.
    for (uint32_t e = 0; e < gNumEdges; e++) {
        int users = TrianglesOnSide(gEdges[e].a, gEdges[e].b);
        EXPECT_TRUE(users == 1 || users == 2) << "edge " << gEdges[e].a << "-" << gEdges[e].b << ": " << users;
    }
    float area = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshVertex &a = gVertices[gTriangles[t].vertices[0]], &b = gVertices[gTriangles[t].vertices[1]],
                         &c = gVertices[gTriangles[t].vertices[2]];
        area += 0.5f * ((c.x - a.x) * (b.z - a.z) - (b.x - a.x) * (c.z - a.z));
    }
    EXPECT_FLOAT_EQ(area, 9.0f);  // same surface, every piece still facing +y
}

TEST_F(MeshSubdivide, AnExistingTJunctionIsLeftAsItIs)
{
    MakeTJunction();
    const uint32_t edges = gNumEdges;
    SelectVertices({0, 1, 2});
    qvx7_SubdividePolys();
    // The long side gets a midpoint of its own on top of vertex 3; the far triangles, which do not have
    // the whole side, are not cut.
    EXPECT_EQ(gNumTriangles, 4u + 2u);
    EXPECT_EQ(gNumVertices, 5u + 3u);
    EXPECT_EQ(TrianglesOnSide(1, 3), 1);
    EXPECT_EQ(TrianglesOnSide(3, 2), 1);
    EXPECT_EQ(gNumEdges, edges + 3u + 3u);  // the inner three and the halves of the three split sides
    EXPECT_EQ(VertexAt(1, 0, 1), 3);
}
