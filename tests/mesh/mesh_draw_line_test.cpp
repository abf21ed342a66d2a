// Tests of drawLine: joining the selection to a point and closing triangles with existing edges.
#include <gtest/gtest.h>

#include "mesh/mesh_draw_line.h"
#include "mesh/mesh_topology.h"
#include "mesh_fixtures.h"

class MeshDrawLine : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetMesh();
        qvx7_SetFacePos_b3f(false, 0, 0, 0);
    }
};

TEST_F(MeshDrawLine, AStripFromNothingAndTheReselectedStart)
{
    qvx7_DrawLine(0, 0, 0);
    ASSERT_EQ(gNumVertices, 1u);
    EXPECT_TRUE(gVertices[0].selected && gVertices[0].newestPlaced);
    EXPECT_TRUE(gSendUpdateMeshEvent);

    qvx7_DrawLine(1, 0, 0);
    EXPECT_EQ(gNumVertices, 2u);
    EXPECT_EQ(gNumEdges, 1u);
    EXPECT_EQ(gNumTriangles, 0u);
    EXPECT_FALSE(gVertices[0].selected || gVertices[0].newestPlaced);
    EXPECT_TRUE(gVertices[1].selected);
    EXPECT_FALSE(gVertices[1].newestPlaced);

    qvx7_CreateVertex_3f(0, 0, 0);  // what drawVertex does
    qvx7_DrawLine(0, 1, 0);
    EXPECT_EQ(gNumEdges, 2u);
    EXPECT_TRUE(qvx7_EdgeExists(0, 2));
    EXPECT_EQ(gNumTriangles, 0u);
}

TEST_F(MeshDrawLine, ATargetAlreadyJoinedGetsNothingNew)
{
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewVertex(1, 0, 0);
    qvx7_NewVertex(2, 0, 0);
    qvx7_NewEdge(0, 1);
    qvx7_NewEdge(1, 2);
    SelectVertices({0, 2});
    qvx7_DrawLine(1, 0, 0);
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_EQ(gNumEdges, 2u);
    EXPECT_EQ(CountSelected(), 1);
    EXPECT_TRUE(gVertices[1].selected);
}

TEST_F(MeshDrawLine, TheSecondSideClosesATriangleTurnedByTheFacingReference)
{
    qvx7_NewVertex(0, 0, 0);  // a
    qvx7_NewVertex(1, 0, 0);  // b
    qvx7_NewEdge(0, 1);
    SelectVertices({0});
    qvx7_DrawLine(0, 0, 1);  // q
    EXPECT_EQ(gNumEdges, 2u);
    EXPECT_EQ(gNumTriangles, 0u);

    qvx7_SetFacePos_b3f(true, 0.3f, 5, 0.3f);  // away from a point above
    SelectVertices({1});
    qvx7_DrawLine(0, 0, 1);
    EXPECT_EQ(gNumEdges, 3u);
    ASSERT_EQ(gNumTriangles, 1u);
    const MeshTriangle &t = gTriangles[0];
    EXPECT_EQ(t.faceNormal[1], -1.0f);
    EXPECT_EQ(TrianglesOnSide(0, 1), 1);
    EXPECT_EQ(TrianglesOnSide(1, 2), 1);
}

TEST_F(MeshDrawLine, HiddenVerticesAndEdgesTakeNoPart)
{
    qvx7_NewVertex(0, 0, 0);
    uint32_t hidden = qvx7_NewVertex(5, 0, 0);
    qvx7_NewVertex(0, 3, 0);
    gVertices[hidden].visible = 0;
    qvx7_NewEdge(2, 0);
    gEdges[0].visible = 0;  // a hidden edge between the selected vertex and the target does not count
    SelectVertices({1, 2});
    qvx7_DrawLine(0, 0, 0);
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_EQ(gNumEdges, 2u);
    EXPECT_TRUE(gVertices[hidden].selected);  // untouched

    SelectVertices({0});
    qvx7_DrawLine(5.0002f, 0, 0);  // near the hidden vertex only: a new one
    EXPECT_EQ(gNumVertices, 4u);
}

// A hub joined to a ring of four, all selected, drawn to a point above: each vertex in turn is joined
// to the point, and the edges drawn for the earlier ones close triangles for the later ones.
TEST_F(MeshDrawLine, EdgesDrawnForEarlierVerticesCloseTrianglesForLaterOnes)
{
    qvx7_NewVertex(0, 0, 0);
    AddVerticesInPlaneY0({{1, 0}, {0, 1}, {-1, 0}, {0, -1}});
    for (uint32_t i = 1; i <= 4; i++) {
        qvx7_NewEdge(0, i);
        qvx7_NewEdge(i, i % 4 + 1);
    }
    SelectVertices({0, 1, 2, 3, 4});
    qvx7_DrawLine(0, 1, 0);
    ASSERT_EQ(gNumVertices, 6u);
    EXPECT_EQ(gNumEdges, 13u);
    EXPECT_EQ(gNumTriangles, 8u);
    for (uint32_t i = 0; i <= 4; i++) EXPECT_TRUE(qvx7_EdgeExists(i, 5)) << i;
    EXPECT_EQ(TrianglesOnSide(0, 5), 4);
    for (uint32_t i = 1; i <= 4; i++) {
        EXPECT_EQ(TrianglesOnSide(0, i), 1) << i;
        EXPECT_EQ(TrianglesOnSide(i, 5), 3) << i;   // with the hub and with both ring neighbours
    }
}
