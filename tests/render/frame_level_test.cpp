// The level mesh inside a whole editor frame: arrays, marks and lists are rebuilt by the frame itself.
#include <GL/gl.h>

#include <array>

#include "mesh_draw_fixture.h"
#include "render/frame_draw.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"

namespace {

using FrameLevel = MeshDrawTest;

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

}  // namespace
