// Tests of the level mesh's records and primitives: growth, deletion and renumbering, placement, facing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "mesh_fixtures.h"

class MeshPrimitives : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

// The arrays start at 16 slots. After 15 appends of each kind the size is still 16, because 15
// records leave a free slot. The 16th append would fill the array, so it doubles all three arrays
// to 32 first.
TEST_F(MeshPrimitives, ArraysDoubleBeforeTheAppendThatWouldFillThem)
{
    qvx7_MakeMeshArrays();
    EXPECT_EQ(gVertexArraySize, 16u);
    for (int i = 0; i < 15; i++) {
        qvx7_NewVertex(0, 0, 0);
        // Edges and triangles that repeat vertex 0 are accepted here; only their count matters for
        // growth.
        qvx7_NewEdge(0, 0);
        qvx7_NewTriangle(0, 0, 0);
    }
    EXPECT_EQ(gVertexArraySize, 16u);
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewEdge(0, 0);
    qvx7_NewTriangle(0, 0, 0);
    EXPECT_EQ(gVertexArraySize, 32u);
    EXPECT_EQ(gEdgeArraySize, 32u);
    EXPECT_EQ(gTriangleArraySize, 32u);
}

TEST_F(MeshPrimitives, NewRecordsStartWithNoListsNoNodeAndCornerTextureCoordinates)
{
    uint32_t a = qvx7_NewVertex(0, 0, 0), b = qvx7_NewVertex(1, 0, 0), c = qvx7_NewVertex(0, 0, 1);
    gVertices[b].u = 0.5f;
    gVertices[b].v = 0.25f;
    const MeshVertex &v = gVertices[a];
    EXPECT_EQ(v.groups, nullptr);
    EXPECT_STREQ(v.boneCode, "None");
    EXPECT_TRUE(v.visible);
    EXPECT_FALSE(v.selected);

    // The corners a, c, b at (0,0,0), (0,0,1), (1,0,0) give the cross product (c-a)×(b-a) =
    // (0,1,0), so the face normal is +y. Corner 2 is b, so it copies b's texture coordinates 0.5
    // and 0.25.
    const uint32_t first = qvx7_NewTriangle(a, c, b);
    const MeshTriangle &t = gTriangles[first];
    EXPECT_EQ(t.ownerNode, nullptr);
    EXPECT_EQ(t.hidden, 0);
    EXPECT_EQ(t.visible, 1);
    EXPECT_EQ(t.material, 0u);
    EXPECT_FLOAT_EQ(t.u[2], 0.5f);
    EXPECT_FLOAT_EQ(t.v[2], 0.25f);
    EXPECT_FLOAT_EQ(t.faceNormal[1], 1.0f);

    // Corners naming no vertex are trusted but read nothing.
    const uint32_t second = qvx7_NewTriangle(a, 99, 100);
    const MeshTriangle &loose = gTriangles[second];
    EXPECT_EQ(loose.faceNormal[0], 0.0f);
    EXPECT_EQ(loose.faceNormal[1], 0.0f);
    // Edges, like triangles, start visible.
    const uint32_t edge = qvx7_NewEdge(a, b);
    EXPECT_EQ(gEdges[edge].visible, 1);
}

TEST_F(MeshPrimitives, DeletingAVertexRemovesItsUsersAndRenumbersEveryStoredIndex)
{
    MakeTwoTriangles();  // triangles (0, 2, 1), (1, 2, 3); edges 0-2, 2-1, 1-0, 2-3, 3-1
    qvx7_NewVertex(5, 5, 5);
    qvx7_CreateMG("g");
    qvx7_AddVertexToMG(0, 3);
    qvx7_AddVertexToMG(0, 4);

    // The edges 0-2, 2-1 and 2-3 go with vertex 2, leaving 1-0 and 3-1. Vertex 3 then drops to 2,
    // and the group's 3 and 4 become 2 and 3.
    qvx7_DeleteVertex(2);  // used by both triangles and three edges

    EXPECT_EQ(gNumVertices, 4u);
    EXPECT_EQ(gNumTriangles, 0u);
    ASSERT_EQ(gNumEdges, 2u);
    EXPECT_TRUE(qvx7_EqualEdges(gEdges[0].a, gEdges[0].b, 1, 0));
    EXPECT_TRUE(qvx7_EqualEdges(gEdges[1].a, gEdges[1].b, 2, 1));  // former 3-1
    for (uint32_t i = 0; i < gNumVertices; i++) EXPECT_EQ(gVertices[i].index, i);
    ASSERT_EQ(gMGs[0].numVertices, 2u);
    EXPECT_EQ(gMGs[0].vertices[0], 2u);
    EXPECT_EQ(gMGs[0].vertices[1], 3u);

    // An index of -1, or 4 when the count is 4, is out of range and leaves the mesh unchanged.
    qvx7_DeleteVertex(-1);
    qvx7_DeleteVertex(4);
    EXPECT_EQ(gNumVertices, 4u);
}

TEST_F(MeshPrimitives, DeletingTheSelectionWorksFromTheHighestIndexDown)
{
    for (int i = 0; i < 7; i++) qvx7_NewVertex((float)i, 0, 0);
    SelectVertices({2, 5});
    // If index 2 went first, the vertex at x=5 would slide to index 4, and deleting index 5 would
    // take x=6 instead. The expected list is 0, 1, 3, 4, 6 only when 5 is deleted before 2.
    qvx7_DeleteVertices(false);
    ASSERT_EQ(gNumVertices, 5u);
    const float expectedX[5] = {0, 1, 3, 4, 6};
    for (int i = 0; i < 5; i++) EXPECT_EQ(gVertices[i].x, expectedX[i]);
}

TEST_F(MeshPrimitives, DeletingEverythingKeepsTheGroupsEmpty)
{
    MakeCube();
    qvx7_CreateMG("a");
    qvx7_AddVertexToMG(0, 1);
    // Deleting everything keeps the group record itself, but empties its list and sets the pointer
    // to null.
    qvx7_DeleteVertices(true);
    EXPECT_EQ(gNumVertices + gNumEdges + gNumTriangles, 0u);
    ASSERT_EQ(gNumMGs, 1u);
    EXPECT_EQ(gMGs[0].numVertices, 0u);
    EXPECT_EQ(gMGs[0].vertices, nullptr);
}

TEST_F(MeshPrimitives, DeletingATriangleMovesTheLaterOnesDown)
{
    MakeTwoTriangles();
    qvx7_NewTriangle(0, 1, 3);
    // The added triangle (0, 1, 3) moves from index 2 to index 1.
    qvx7_DeleteTriangle(1);
    EXPECT_EQ(gNumTriangles, 2u);
    EXPECT_EQ(gTriangles[0].vertices[1], 2u);
    EXPECT_EQ(gTriangles[1].vertices[2], 3u);  // the former third
    // With two triangles left, triangle index 2 and edge index -3 are out of range, so the counts
    // stay as they are.
    qvx7_DeleteTriangle(2);
    qvx7_DeleteEdge(-3);
    EXPECT_EQ(gNumTriangles, 2u);
}

TEST_F(MeshPrimitives, PlacingAVertexForAScriptReusesOnlyAVisibleNeighbour)
{
    qvx7_NewVertex(0, 0, 0);
    uint32_t hidden = qvx7_NewVertex(5, 0, 0);
    gVertices[hidden].visible = 0;
    gVertices[0].selected = 1;

    // This point is 0.0005 from the hidden vertex, yet a new vertex is made. The selection moves
    // to the new vertex, and an update event is raised.
    qvx7_CreateVertex_3f(5.0005f, 0, 0);  // near the hidden one: a new vertex
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_TRUE(gSendUpdateMeshEvent);
    EXPECT_FALSE(gVertices[0].selected);
    EXPECT_TRUE(gVertices[2].selected && gVertices[2].newestPlaced);

    gSendUpdateMeshEvent = 0;
    // Reusing vertex 0 adds no vertex and raises no update event. The newest-placed mark and the
    // selection both move back to vertex 0.
    qvx7_CreateVertex_3f(0.0009f, -0.0009f, 0);  // near the visible one: reused
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_FALSE(gSendUpdateMeshEvent);
    EXPECT_TRUE(gVertices[0].selected && gVertices[0].newestPlaced);
    EXPECT_FALSE(gVertices[2].selected || gVertices[2].newestPlaced);
}

TEST_F(MeshPrimitives, ADuplicatedEdgeIsFoundAtItsFirstCopy)
{
    qvx7_NewVertex(0, 0, 0);
    qvx7_NewVertex(1, 0, 0);
    qvx7_NewEdge(0, 1);
    qvx7_NewEdge(1, 0);
    // The edge is found with its ends given in either order; a pair naming one vertex twice is not
    // found.
    EXPECT_EQ(qvx7_EdgeExists(1, 0), 1);
    EXPECT_EQ(qvx7_EdgeExists(0, 0), 0);
    EXPECT_EQ(qvx7_GetEdgeFromVertexIndices(1, 0), &gEdges[0]);
}

TEST_F(MeshPrimitives, FacingTurnsTrianglesTowardOrAwayFromAPoint)
{
    MakeTwoTriangles();  // both face +y
    MeshTriangle &t = gTriangles[0];
    const MeshTriangle original = t;
    qvx7_FixTriangleFacing(&t, 0.5f, 10, 0.5f, false);  // already faces the point above
    EXPECT_EQ(t.faceNormal[1], 1.0f);
    // Turning the triangle away swaps corners 1 and 2, and flips the stored normal.
    qvx7_FixTriangleFacing(&t, 0.5f, 10, 0.5f, true);
    EXPECT_EQ(t.faceNormal[1], -1.0f);
    EXPECT_EQ(t.vertices[1], original.vertices[2]);
    // Inverting again restores every byte of the record, texture coordinates included.
    qvx7_InvertTrigFacing(&t);
    EXPECT_EQ(0, memcmp(&t, &original, sizeof t));

    // A point in the triangle's plane counts as faced, so away true turns it.
    qvx7_FixTriangleFacing(&t, 100, 0, 100, true);
    EXPECT_EQ(t.faceNormal[1], -1.0f);
}

TEST_F(MeshPrimitives, PlanesAgreeWhenEveryComponentSnapsToTheSameTenth)
{
    const float nan = std::nanf("");
    const struct { float p[4], q[4]; bool same; float p3; } cases[] = {
        {{0, 1, 0, 2.02f}, {0.04f, 0.98f, 0, 1.96f}, true, 2.0f},
        {{0, 1, 0, 2.2f}, {0, 1, 0, 2.0f}, false, 2.2f},   // differs at the distance
        {{0.3f, 1, 0, 5.06f}, {0, 1, 0, 5}, false, 5.06f},  // differs at once: the rest stays as given
        {{nan, 0, 0, 0}, {nan, 0, 0, 0}, false, 0},
    };
    for (const auto &c : cases) {
        float p[4], q[4];
        // The arrays are copied because the comparison writes snapped values into its arguments.
        memcpy(p, c.p, sizeof p);
        memcpy(q, c.q, sizeof q);
        // In the first row, 0.04, 0.98, 1.96 and 2.02 snap to 0, 1, 2 and 2, so p[3] comes back as
        // 2.0. A NaN never matches, so that row is never the same plane.
        EXPECT_EQ(qvx7_PlaneComp(p, q), c.same);
        EXPECT_FLOAT_EQ(p[3], c.p3);
    }
}
