// Tests of the check after a mesh-editing command: an edit past the limits is undone whole and named
// on the console; a far value the command did not change is not held against it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "mesh_fixtures.h"
#include "runtime/app_globals.h"
#include "support/editor_command.h"

class MeshEditGuard : public ::testing::Test {
  protected:
    static std::vector<std::string> lines;
    void SetUp() override
    {
        ResetMesh();
        MakeCube();
        lines.clear();
        toConsole = [](const char *text) { lines.emplace_back(text); };
    }
    void TearDown() override { toConsole = nullptr; }
};
std::vector<std::string> MeshEditGuard::lines;

TEST_F(MeshEditGuard, AnEditPastTheLimitsIsUndoneWholeWithItsGroupsAndNamed)
{
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].selected = 1;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        for (int k = 0; k < 3; k++) gTriangles[t].u[k] = gTriangles[t].v[k] = 0.5f;
    qvx7_CreateMG("g");
    qvx7_AddVertexToMG(0, 5);
    const std::vector<MeshVertex> vertices(gVertices, gVertices + gNumVertices);
    const std::vector<MeshTriangle> triangles(gTriangles, gTriangles + gNumTriangles);

    struct Case {
        const char *call, *name;
    } cases[] = {
        {"qvx7_OffsetUVMapping_2f(2e6, 0)", "qvx7_OffsetUVMapping_2f"},
        {"qvx7_ScaleUVMapping_2f(1, 1e20)", "qvx7_ScaleUVMapping_2f"},
        {"qvx7_SetMeshPositionNoUndo_3f(0, 0, -1.1e6)", "qvx7_SetMeshPositionNoUndo_3f"},
        {"qvx7_ScaleSelectedMeshTo_3f(3e6, 0, 0)", "qvx7_ScaleSelectedMeshTo_3f"},
    };
    for (const Case &c : cases) {
        lines.clear();
        RunEditorCommand(c.call);
        ASSERT_EQ(gNumVertices, vertices.size()) << c.call;
        ASSERT_EQ(gNumTriangles, triangles.size()) << c.call;
        for (uint32_t i = 0; i < gNumVertices; i++) {
            EXPECT_EQ(gVertices[i].z, vertices[i].z) << c.call << " vertex " << i;
            EXPECT_EQ(gVertices[i].u, vertices[i].u) << c.call << " vertex " << i;
        }
        for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].v[0], triangles[t].v[0]) << c.call;
        ASSERT_EQ(gNumMGs, 1u);
        ASSERT_EQ(gMGs[0].numVertices, 1u);
        EXPECT_EQ(gMGs[0].vertices[0], 5u);
        ASSERT_EQ(lines.size(), 1u) << c.call;
        EXPECT_EQ(lines[0].rfind(std::string("-- ") + c.name + " did nothing: ", 0), 0u) << lines[0];
    }
    // Within the limits the edit stays, without a word.
    lines.clear();
    RunEditorCommand("qvx7_OffsetUVMapping_2f(999999, 0)");
    EXPECT_EQ(gVertices[0].u, vertices[0].u + 999999.0f);
    EXPECT_TRUE(lines.empty());
}

TEST_F(MeshEditGuard, AFarVertexTheCommandLeavesAloneDoesNotStopIt)
{
    gVertices[0].x = 5e6f;  // as a mesh file at a large scale may bring it
    gVertices[7].selected = 1;
    RunEditorCommand("qvx7_SetMeshPositionNoUndo_3f(3, 3, 3)");
    EXPECT_EQ(gVertices[7].x, 3.0f);
    EXPECT_EQ(gVertices[0].x, 5e6f);
    EXPECT_TRUE(lines.empty());
}
