// Tests of the mesh repair commands.
#include <gtest/gtest.h>

#include <algorithm>

#include "mesh/mesh_repair.h"
#include "mesh_fixtures.h"

class MeshRepair : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
    void TearDown() override { qvx7_ResetMeshGlobals(); }
    static bool HasCorner(uint32_t t, uint32_t v)
    {
        return std::count(gTriangles[t].vertices, gTriangles[t].vertices + 3, v) > 0;
    }
};

TEST_F(MeshRepair, DuplicateEdgesEitherWayGoTheFirstStays)
{
    MakeTwoTriangles();  // five edges
    qvx7_NewEdge(2, 1);
    qvx7_NewEdge(0, 2);
    qvx7_NewEdge(3, 0);
    testing::internal::CaptureStderr();
    qvx7_RemoveDuplicateEdges();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Deleted 2 duplicate edges.\n");
    ASSERT_EQ(gNumEdges, 6u);
    EXPECT_EQ(gEdges[5].a, 3u);
    testing::internal::CaptureStderr();
    qvx7_RemoveDuplicateEdges();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Deleted 0 duplicate edges.\n");
}

TEST_F(MeshRepair, DoublesGoAndFacingsSpreadFromTheSelection)
{
    MakeTwoTriangles();
    qvx7_InvertTrigFacing(&gTriangles[1]);  // opposite winding across the shared edge
    qvx7_NewTriangle(2, 1, 0);                // the first again, other winding
    for (uint32_t t = 0; t < gNumTriangles; t++) {  // the centroids the frame would have stored
        MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            const MeshVertex &p = gVertices[tri.vertices[k]];
            tri.centroid[0] += p.x / 3, tri.centroid[1] += p.y / 3, tri.centroid[2] += p.z / 3;
        }
    }
    gVertices[0].selected = gVertices[1].selected = gVertices[2].selected = 1;
    qvx7_RemoveDoubleSidedFacesAndFixFacings();
    ASSERT_EQ(gNumTriangles, 2u);
    EXPECT_NEAR(gTriangles[0].faceNormal[1], gTriangles[1].faceNormal[1], 1e-6);

    // A degenerate triangle touching another in three corner pairs is no double of it.
    ResetMesh();
    AddVerticesInPlaneY0({{0, 0}, {1, 0}, {0, 1}});
    qvx7_NewTriangle(0, 0, 1);
    qvx7_NewTriangle(0, 1, 2);
    qvx7_RemoveDoubleSidedFacesAndFixFacings();
    EXPECT_EQ(gNumTriangles, 2u);
}

TEST_F(MeshRepair, SelectUnclosedEdgesFindsTheFirstEdgeOfThreeTriangles)
{
    MakeTwoTriangles();
    qvx7_SelectUnclosedEdges();
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_FALSE(gVertices[i].selected);
    qvx7_NewVertex(1, 1, 1);
    qvx7_NewTriangle(1, 2, 4);
    qvx7_SelectUnclosedEdges();
    EXPECT_TRUE(gVertices[1].selected && gVertices[2].selected);
    EXPECT_FALSE(gVertices[0].selected || gVertices[3].selected || gVertices[4].selected);
}

TEST_F(MeshRepair, IsolatedTrianglesGetTheirOwnVertices)
{
    MakeTwoTriangles();
    gVertices[1].selected = 1;
    snprintf(gVertices[1].boneCode, sizeof gVertices[1].boneCode, "ARM1");
    gVertices[1].u = 0.5f;
    qvx7_IsolatedTriangles();
    EXPECT_EQ(gNumVertices, 10u);
    EXPECT_EQ(gNumEdges, 6u);
    EXPECT_EQ(gTriangles[0].vertices[2], 6u);  // the corner that was vertex 1
    const MeshVertex &copy = gVertices[6];
    EXPECT_FLOAT_EQ(copy.x, 2.0f);
    EXPECT_TRUE(copy.selected);
    EXPECT_STREQ(copy.boneCode, "ARM1");
    EXPECT_FLOAT_EQ(copy.u, 0.0f);
}

TEST_F(MeshRepair, WeldJoinsCloseSelectedVerticesAtTheirMidpoint)
{
    const struct {
        const char *name;
        float distance;
        uint32_t vertices, triangles, edges;
    } rows[] = {
        {"distance 0 joins only equal positions; doubled edges stay", 0.0f, 4, 3, 6},
        {"a wider distance also joins an edge's ends, deleting it and its triangles", 2.0f, 3, 1, 4},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResetMesh();
        MakeTwoTriangles();
        qvx7_NewVertex(2, 0, 2);  // on vertex 3
        qvx7_NewTriangle(4, 1, 2);
        qvx7_NewEdge(4, 1);
        gVertices[3].selected = gVertices[4].selected = 1;
        if (row.distance > 0) gVertices[1].selected = 1;
        qvx7_CombineSelectedMeshOverlaps_f(row.distance);
        EXPECT_EQ(gNumVertices, row.vertices);
        EXPECT_EQ(gNumTriangles, row.triangles);
        EXPECT_EQ(gNumEdges, row.edges);
        for (uint32_t e = 0; e < gNumEdges; e++) EXPECT_NE(gEdges[e].a, gEdges[e].b);
        for (uint32_t t = 0; t < gNumTriangles; t++)
            for (int k = 0; k < 3; k++) EXPECT_LT(gTriangles[t].vertices[k], gNumVertices);
    }
}
