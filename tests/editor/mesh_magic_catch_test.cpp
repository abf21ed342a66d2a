// Pulling the selected vertices onto the surrounding surface.
#include <gtest/gtest.h>

#include <cmath>

#include <lua.hpp>

#include "app/commands/command_table.h"
#include "editor/mesh_magic_catch.h"
#include "mesh/mesh_fixtures.h"

class MagicCatch : public ::testing::Test {
  protected:
    // A wall in the plane x = 1 (vertices 0 to 2), then A = (3, 2, 0) and B = (-3, 0, 0), both selected: the
    // selection's centre is (0, 1, 0), and only A's way there crosses the wall.
    void SetUp() override
    {
        ResetMesh();
        wall = qvx7_NewTriangle(qvx7_NewVertex(1, -5, -5), qvx7_NewVertex(1, 5, -5), qvx7_NewVertex(1, 0, 10));
        a = qvx7_NewVertex(3, 2, 0);
        b = qvx7_NewVertex(-3, 0, 0);
        SelectVertices({a, b});
    }
    uint32_t wall, a, b;
};

TEST_F(MagicCatch, MovesTheFactorOfTheWayToTheNearestHit)
{
    const struct {
        float factor;
        bool level;
        float ax, ay;
    } rows[] = {
        {1.0f, false, 1.0f, 4.0f / 3},  // onto the wall, on the slanting way to (0, 1, 0)
        {0.5f, false, 2.0f, 5.0f / 3},
        {1.0f, true, 1.0f, 2.0f},       // the centre taken at A's height: a horizontal move
    };
    for (const auto &row : rows) {
        SetUp();
        qvx7_MagicCatch_fb(row.factor, row.level);
        EXPECT_FLOAT_EQ(gVertices[a].x, row.ax);
        EXPECT_FLOAT_EQ(gVertices[a].y, row.ay);
        EXPECT_EQ(gVertices[a].z, 0.0f);
        EXPECT_EQ(gVertices[b].x, -3.0f);  // nothing on its way
        EXPECT_EQ(gSendUpdateMeshEvent, 0);
    }
}

TEST_F(MagicCatch, TrianglesWithASelectedCornerAreNoSurface)
{
    gVertices[0].selected = 1;
    qvx7_MagicCatch_fb(1.0f, false);
    EXPECT_EQ(gVertices[a].x, 3.0f);
}

TEST_F(MagicCatch, TheNearerOfTwoWallsCatchesAndFaceNormalsAreRecomputed)
{
    uint32_t p = qvx7_NewVertex(2, -5, -5), q = qvx7_NewVertex(2, 5, -5), r = qvx7_NewVertex(2, 0, 10);
    uint32_t nearer = qvx7_NewTriangle(p, q, r);
    gTriangles[nearer].faceNormal[0] = 0;  // stale until the pass recomputes it
    qvx7_MagicCatch_fb(1.0f, true);
    EXPECT_FLOAT_EQ(gVertices[a].x, 2.0f);
    EXPECT_FLOAT_EQ(std::fabs(gTriangles[nearer].faceNormal[0]), 1.0f);
}

TEST_F(MagicCatch, ScriptsReachItAsAnEditorCommand)
{
    lua_State *L = luaL_newstate();
    qvx7_LinkLuaEditorFunctions(L);
    EXPECT_EQ(luaL_dostring(L, "qvx7_MagicCatch_fb(0.5, true)"), 0) << lua_tostring(L, -1);
    lua_close(L);
    EXPECT_FLOAT_EQ(gVertices[a].x, 2.0f);
    EXPECT_FLOAT_EQ(gVertices[a].y, 2.0f);
}
