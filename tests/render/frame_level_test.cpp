// The level mesh inside a whole editor frame: arrays, marks and lists are rebuilt by the frame itself.
#include <GL/gl.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <lua.hpp>

#include "app/commands/command_table.h"
#include "app/frame/frame_draw.h"
#include "mesh/mesh_topology.h"
#include "mesh_draw_fixture.h"
#include "physics/box_tree_split.h"
#include "render/frustum_mesh_culling.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"

namespace {

// The editor frame draws its overlays, the 3D controller with the shared quadric among them.
class FrameLevel : public MeshDrawTest {
protected:
    void SetUp() override
    {
        MeshDrawTest::SetUp();
        qvx7_MakeRenderResources();
    }
};

TEST_F(FrameLevel, EditorFrameDrawsTheLevelByMaterial)
{
    ReSizeGLScene(QvxRect{0, 0, kSize, kSize});
    levelChanged = 0;
    gSwapBuffers = 0;
    viewangle = updownangle = zangle = 0.0f;
    const uint32_t red = AddMaterial("Red", 0), glass = AddMaterial("Glass", 1);
    gMaterials[red].lux = gMaterials[glass].lux = 1;
    const float colours[2][4] = {{1, 0, 0, 1}, {0, 0, 1, 0.5f}};
    for (int c = 0; c < 4; c++) {
        gMaterials[red].color[c] = colours[0][c];
        gMaterials[glass].color[c] = colours[1][c];
    }
    for (uint32_t m : {red, glass}) {  // a large triangle across the view, the glass one nearer
        const float z = m == red ? -5.0f : -4.0f;
        const uint32_t a = qvx7_NewVertex(-20, -20, z), b = qvx7_NewVertex(20, -20, z), c = qvx7_NewVertex(0, 20, z);
        gTriangles[qvx7_NewTriangle(a, b, c)].material = m;
    }
    editMode = 1;
    // The vertices moved after any earlier build: the editor frame rebuilds the arrays itself.
    EXPECT_EQ(qvx7_DrawGLScene(), 1);
    unsigned char p[4] = {};
    glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_EQ(p[1], 0);
    EXPECT_NEAR(p[2], 128, 1);
    EXPECT_EQ(gMaterials[red].numTriangles, 1u);
    EXPECT_EQ(gMaterials[glass].numTriangles, 1u);
    gSwapBuffers = 1;
}

// Every material's list as the frame left it: count, corners and their texture coordinates.
std::vector<std::vector<float>> ListsNow()
{
    std::vector<std::vector<float>> lists;
    for (uint32_t m = 0; m < gNumMaterials; m++) {
        const Material &mat = gMaterials[m];
        std::vector<float> list{(float)mat.numTriangles};
        for (uint32_t k = 0; k < 3 * mat.numTriangles; k++) {
            const uint32_t corner = mat.triangleVertices[k];
            list.push_back((float)corner);
            if (!mat.texCoords) continue;
            list.push_back(mat.texCoords[2 * corner]);
            list.push_back(mat.texCoords[2 * corner + 1]);
        }
        lists.push_back(list);
    }
    return lists;
}

void RunCommand(const char *name, bool flag)
{
    for (const EditorCommand &c : LuaEditorBinding) {
        if (strcmp(c.name, name) != 0) continue;
        lua_State *L = luaL_newstate();
        lua_pushboolean(L, flag);
        c.wrapper(L);
        lua_close(L);
        return;
    }
    FAIL() << name;
}

// A still running game keeps its last lists; each change below must still reach the next frame's
// lists, which must then be those that a full build makes from the same state.
TEST_F(FrameLevel, RunningGameListsFollowEveryChangeOfMeshMaterialsAndView)
{
    ReSizeGLScene(QvxRect{0, 0, kSize, kSize});
    levelChanged = 0;
    gSwapBuffers = 0;
    const uint32_t stone = AddMaterial("Stone", 0), glass = AddMaterial("Glass", 1);
    MakeGrid(16);
    for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].material = t % 3 == 0 ? glass : stone;
    qvx7_SetupMeshArrays();
    qvx7_BuildLevelBoxTree();
    gPlayerPos[0] = {8.0f, 2.0f, 8.0f};
    viewangle = updownangle = zangle = 0.0f;
    editMode = kEditGame;

    const struct {
        const char *name;
        std::function<void()> change;
    } rows[] = {
        {"still view", [] {}},
        {"camera turns", [] { viewangle = 90.0f; }},
        {"camera moves", [] { gPlayerPos[0].x = 4.0f; }},
        {"selection takes a material", [glass] {
             for (uint32_t v = 0; v < gNumVertices; v++) gVertices[v].selected = v < 40;
             qvx7_SetMaterialForSelection(glass);
         }},
        {"script hides faces", [] { RunCommand("qvx7_HideFaces_b", true); }},
        {"triangle deleted", [] { qvx7_DeleteTriangle(5); }},
        {"arrays and tree rebuilt", [] {
             qvx7_SetupMeshArrays();
             qvx7_BuildLevelBoxTree();
         }},
        {"material takes a texture", [stone] { gMaterials[stone].textureUnitMask = 1; }},
        {"material deleted", [glass] { qvx7_DeleteMaterial(glass); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        qvx7_DrawGLScene();  // the build that the change has to overturn
        row.change();
        qvx7_DrawGLScene();
        const auto drawn = ListsNow();
        qvx7_SetupMeshMaterialArraysForVisible(qvx7_VisibleMeshTriangles());
        EXPECT_EQ(drawn, ListsNow());
    }
    editMode = 1;
    gSwapBuffers = 1;
}

}  // namespace
