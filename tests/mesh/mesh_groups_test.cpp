// Tests of mesh groups (mesh tags): two-sided membership, deletion, visibility and the tag commands.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "mesh_fixtures.h"

// Each test starts with no vertices and no groups.
class MeshGroups : public ::testing::Test {
  protected:
    void SetUp() override { ResetMesh(); }
};

// Checks that the vertex's group list and the group's vertex list agree, and fails the test if
// only one side holds the link. Returns the membership as seen from the vertex.
static bool Lists(uint32_t v, uint32_t g)
{
    bool inVertex = false, inGroup = false;
    for (uint32_t k = 0; k < gVertices[v].numGroups; k++) inVertex |= gVertices[v].groups[k] == g;
    for (uint32_t k = 0; k < gMGs[g].numVertices; k++) inGroup |= gMGs[g].vertices[k] == v;
    EXPECT_EQ(inVertex, inGroup) << "one-sided membership of vertex " << v << " in group " << g;
    return inVertex;
}

TEST_F(MeshGroups, MembershipIsRecordedOnceOnBothSides)
{
    qvx7_NewVertex(0, 0, 0);
    qvx7_CreateMG("a");
    qvx7_AddVertexToMG(0, 0);
    // A second add of the same pair is ignored. Vertex 1 does not exist and group 7 does not
    // exist, so those adds change nothing and both counts stay at 1.
    qvx7_AddVertexToMG(0, 0);
    qvx7_AddVertexToMG(1, 0);
    qvx7_AddVertexToMG(0, 7);
    EXPECT_EQ(gVertices[0].numGroups, 1u);
    EXPECT_EQ(gMGs[0].numVertices, 1u);
    // Removing the last member frees the lists on both sides, leaving null pointers.
    qvx7_RemoveVertexFromGroup(0, 0);
    EXPECT_EQ(gVertices[0].groups, nullptr);
    EXPECT_EQ(gMGs[0].vertices, nullptr);
}

TEST_F(MeshGroups, DeletingAGroupRenumbersTheVerticesListsAndClosesTheOpenGroup)
{
    for (int i = 0; i < 10; i++) qvx7_NewVertex((float)i, 0, 0);
    qvx7_CreateMG("g0");
    qvx7_CreateMG("g1");
    qvx7_CreateMG("g2");
    qvx7_AddVertexToMG(0, 1);
    qvx7_AddVertexToMG(2, 1);
    for (int32_t v : {4, 7, 9}) qvx7_AddVertexToMG(1, v);
    // Tag numbers count from 1, so tag 1 opens the group at index 0.
    qvx7_SetDefaultMesh_tag_i(1);
    EXPECT_EQ(gOpenedMG, 0);

    qvx7_DeleteMesh_tag_i(2);  // the group at index 1

    // The open group was index 0, not the one deleted, yet it is closed. Group g2 moves down to
    // index 1, and vertex 1's list is renumbered from 2 to 1. Members of the deleted group keep no
    // group.
    EXPECT_EQ(gOpenedMG, -1);
    ASSERT_EQ(gNumMGs, 2u);
    EXPECT_STREQ(gMGs[1].name, "g2");
    EXPECT_TRUE(Lists(1, 0));
    EXPECT_TRUE(Lists(1, 1));
    for (uint32_t v : {4u, 7u, 9u}) EXPECT_EQ(gVertices[v].numGroups, 0u);
    // With no group open, the new vertex joins none.
    qvx7_NewVertex(0, 0, 0);
    EXPECT_EQ(gVertices[10].numGroups, 0u);

    qvx7_DeleteMG(0);
    qvx7_DeleteMG(0);
    EXPECT_EQ(gMGs, nullptr);
    // A delete with no groups left changes nothing.
    qvx7_DeleteMG(0);
}

TEST_F(MeshGroups, TheOpenGroupTakesEveryNewVertex)
{
    qvx7_CreateMG("a");
    qvx7_CreateMG("b");
    // n = 2 opens index 1, and n = 1 opens index 0. Zero, negative numbers and 3 (past the two
    // groups) close the open group rather than keep it.
    const struct { int32_t n; int32_t open; } cases[] = {{2, 1}, {0, -1}, {3, -1}, {-4, -1}, {1, 0}};
    for (const auto &c : cases) {
        qvx7_SetDefaultMesh_tag_i(c.n);
        EXPECT_EQ(gOpenedMG, c.open) << "n = " << c.n;
    }
    uint32_t v = qvx7_NewVertex(0, 0, 0);
    EXPECT_TRUE(Lists(v, 0));
}

TEST_F(MeshGroups, TagCommandsSkipHiddenVerticesButSelectHiddenMembers)
{
    MakeCube();
    qvx7_CreateMesh_tag_s("t");
    SelectVertices({0, 1, 2});
    gVertices[2].visible = 0;
    // Hidden vertex 2 is skipped, so only the selected visible vertices 0 and 1 join.
    qvx7_AddToMesh_tag_i(1);
    EXPECT_EQ(gMGs[0].numVertices, 2u);

    qvx7_AddVertexToMG(0, 2);
    // Removal also skips hidden members, so vertex 2, added directly above, is the only member
    // left.
    qvx7_RemoveFromMesh_tag_i(1);
    ASSERT_EQ(gMGs[0].numVertices, 1u);
    EXPECT_EQ(gMGs[0].vertices[0], 2u);

    SelectVertices({5});
    // With false the members are added to the selection, including hidden 2. With true the
    // selection is replaced by the members alone. Neither raises the mesh-changed flag.
    qvx7_SelectMesh_tagVertices_ib(1, false);
    EXPECT_TRUE(gVertices[5].selected && gVertices[2].selected);
    qvx7_SelectMesh_tagVertices_ib(1, true);
    EXPECT_EQ(CountSelected(), 1);
    EXPECT_FALSE(gSendUpdateMeshEvent);
}

TEST_F(MeshGroups, HidingAGroupHidesTheEdgesAndTrianglesThatTouchIt)
{
    MakeCube();
    qvx7_CreateMG("corner");
    qvx7_AddVertexToMG(0, 0);
    gVertices[7].visible = 0;  // hidden outside the group
    qvx7_SetMesh_tagVisibility_ib(1, false);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const uint32_t *c = gTriangles[t].vertices;
        // Hiding the group hides every triangle touching member 0. Triangles touching vertex 7,
        // which was already hidden, are hidden too.
        bool touches = c[0] == 0 || c[1] == 0 || c[2] == 0 || c[0] == 7 || c[1] == 7 || c[2] == 7;
        EXPECT_EQ(gTriangles[t].visible, !touches);
    }
    qvx7_SetMesh_tagVisibility_ib(1, true);
    // Showing the group again leaves edges at the still-hidden vertex 7 hidden.
    for (uint32_t e = 0; e < gNumEdges; e++) EXPECT_EQ(gEdges[e].visible, gEdges[e].a != 7 && gEdges[e].b != 7);
}

TEST_F(MeshGroups, TheListAndRenamingOfTags)
{
    // The caller frees the returned list. With no tags the list is empty.
    char *empty = qvx7_GetMesh_tagsList__s();
    EXPECT_STREQ(empty, "");
    free(empty);
    qvx7_CreateMesh_tag_s("a");
    qvx7_CreateMesh_tag_s("b");
    // Tag 3 is past the two tags, so the call is ignored.
    qvx7_SetMesh_tagName_is(3, "ignored");
    std::string longName(300, 'x');
    qvx7_SetMesh_tagName_is(2, longName.c_str());
    EXPECT_EQ(std::string(gMGs[1].name), "b") << "a name longer than the field is refused, not cut";
    qvx7_SetMesh_tagName_is(2, "b");
    char *list = qvx7_GetMesh_tagsList__s();
    // Each name is followed by a newline, in group order.
    EXPECT_STREQ(list, "a\nb\n");
    free(list);
    EXPECT_EQ(qvx7_GetMGByName("b"), &gMGs[1]);
    EXPECT_EQ(qvx7_GetMGByName("c"), nullptr);
}

TEST_F(MeshGroups, GroupNumbersOutOfRangeChangeNothing)
{
    MakeCube();
    qvx7_CreateMG("a");
    qvx7_AddVertexToMG(0, 3);
    SelectVertices({1, 3});
    qvx7_SetDefaultMesh_tag_i(1);
    const struct { const char *name; void (*run)(int32_t n); } commands[] = {
        {"DeleteMesh_tag_i", [](int32_t n) { qvx7_DeleteMesh_tag_i(n); }},
        {"AddToMesh_tag_i", [](int32_t n) { qvx7_AddToMesh_tag_i(n); }},
        {"RemoveFromMesh_tag_i", [](int32_t n) { qvx7_RemoveFromMesh_tag_i(n); }},
        {"SelectMesh_tagVertices_ib", [](int32_t n) { qvx7_SelectMesh_tagVertices_ib(n, true); }},
        {"SetMesh_tagVisibility_ib", [](int32_t n) { qvx7_SetMesh_tagVisibility_ib(n, false); }},
        {"SetMesh_tagName_is", [](int32_t n) { qvx7_SetMesh_tagName_is(n, "b"); }},
    };
    for (const auto &c : commands) {
        // With one group, 0 and 2 are just outside the range 1 to 1. The two limits check the
        // extremes of int32_t.
        for (int32_t n : {INT32_MIN, -1, 0, 2, INT32_MAX}) {
            c.run(n);
            ASSERT_EQ(gNumMGs, 1u) << c.name << "(" << n << ")";
            EXPECT_STREQ(gMGs[0].name, "a") << c.name << "(" << n << ")";
            EXPECT_EQ(gMGs[0].numVertices, 1u) << c.name << "(" << n << ")";
            EXPECT_EQ(CountSelected(), 2) << c.name << "(" << n << ")";
            EXPECT_TRUE(gVertices[3].visible) << c.name << "(" << n << ")";
            EXPECT_EQ(gOpenedMG, 0) << c.name << "(" << n << ")";
        }
    }
    // Opening an out-of-range tag closes the open group, as in TheOpenGroupTakesEveryNewVertex.
    for (int32_t n : {INT32_MIN, INT32_MAX}) {
        qvx7_SetDefaultMesh_tag_i(n);
        EXPECT_EQ(gOpenedMG, -1) << n;
    }
}
