// Tests of the level mesh as scripts reach it: drawLine and the mesh editor commands in a Lua state.
#include <gtest/gtest.h>

#include <lua.hpp>

#include "app/commands/command_table.h"
#include "mesh/mesh_draw_line.h"
#include "mesh_fixtures.h"

class MeshLua : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetMesh();
        L = luaL_newstate();
        luaL_openlibs(L);
        lua_register(L, "drawLine", l_drawLine);
        lua_register(L, "drawVertex", l_drawVertex);
        qvx7_LinkLuaEditorFunctions(L);
    }
    void TearDown() override { lua_close(L); }

    // Runs a chunk and returns its first result as a number (nil and false give -1, true 1).
    double Run(const char *chunk)
    {
        EXPECT_EQ(luaL_dostring(L, chunk), 0) << lua_tostring(L, -1);
        double result = lua_isboolean(L, -1) ? (lua_toboolean(L, -1) ? 1 : -1) : lua_isnumber(L, -1) ? lua_tonumber(L, -1) : -1;
        lua_settop(L, 0);
        return result;
    }

    lua_State *L = nullptr;
};

TEST_F(MeshLua, ScriptsBuildAStripWithDrawLineAndReadItBackThroughTheCommands)
{
    Run("drawLine(0, 0, 0) drawLine(1, 0, 0) drawLine(0, 0, 1)");
    EXPECT_EQ(gNumVertices, 3u);
    EXPECT_EQ(gNumEdges, 2u);
    // Select the first two corners and close the triangle at the third.
    SelectVertices({1});
    Run("drawLine(0, 0, 0)");  // the closing side 1-0 already exists: nothing new
    EXPECT_EQ(gNumEdges, 2u);
    Run("drawVertex(0, 0, 0)");
    EXPECT_TRUE(gVertices[0].newestPlaced);
    EXPECT_EQ(CountSelected(), 1);
    SelectVertices({0, 1});
    EXPECT_EQ(Run("drawLine(0, 0, 1) return qvx7_GetNumberOfPolys__i()"), 1);
    EXPECT_EQ(Run("return qvx7_SelectAVisibleVertex__b()"), 1);
    Run("qvx7_SelectWholeMesh() qvx7_MakeInvisible()");
    EXPECT_EQ(Run("return qvx7_SelectAVisibleVertex__b()"), -1);
    Run("qvx7_CreateMesh_tag_s('a') qvx7_CreateMesh_tag_s('b')");
    EXPECT_EQ(luaL_dostring(L, "return qvx7_GetMesh_tagsList__s()"), 0);
    EXPECT_STREQ(lua_tostring(L, -1), "a\nb\n");
}

// Positions from scripts are refused whole when a number is not finite as a float (1e39 is not), so
// that no vertex is ever placed or moved where it could not be drawn or picked; drawn points are held
// to the reach the editor's placing holds (1000000), which is also all a level's mesh file loads.
TEST_F(MeshLua, NumbersThatAreNotFiniteLeaveTheMeshAsItWas)
{
    const char *calls[] = {
        "drawVertex(0, 0, 1e39)",
        "drawLine(0/0, 0, 0)",
        "drawVertex(0, 0, 1e30)",
        "drawLine(0, 0, 1e30)",
        "drawLine(-1000001, 0, 0)",
        "qvx7_ScaleSelectedMesh_3f(0, 0/0, 0/0)",
        "qvx7_ScaleSelectedMeshTo_3f(1/0, 1, 1)",
        "qvx7_RotateSelectedMesh_6f(0, 0/0, 0, 0, 0, 0)",
        "qvx7_RotateSelectedMesh_6f(0, 90, 0, 1e39, 0, 0)",
        "qvx7_SetMeshPosition_3f(0, -1/0, 0)",
        "qvx7_SetMeshPositionNoUndo_3f(0/0, 0, 0)",
    };
    for (const char *call : calls) {
        ResetMesh();
        qvx7_NewVertex(0, 0, 0);
        qvx7_NewVertex(2, 0, 0);
        qvx7_NewVertex(0, 0, 2);
        AddTriangleWithEdges(0, 1, 2);
        SelectVertices({0, 1, 2});
        Run(call);
        ASSERT_EQ(gNumVertices, 3u) << call;
        const float expected[3][3] = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
        for (uint32_t v = 0; v < 3; v++) {
            EXPECT_EQ(gVertices[v].x, expected[v][0]) << call << ", vertex " << v;
            EXPECT_EQ(gVertices[v].y, expected[v][1]) << call << ", vertex " << v;
            EXPECT_EQ(gVertices[v].z, expected[v][2]) << call << ", vertex " << v;
        }
    }
    Run("drawLine(0, 0, -1000000)");  // the reach itself is taken
    ASSERT_EQ(gNumVertices, 4u);
    EXPECT_EQ(gVertices[3].z, -1e6f);
}
