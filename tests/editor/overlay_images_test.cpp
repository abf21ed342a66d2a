// Overlays drawn over a plain background and compared with reference images (see
// tests/render/images/reference_image.h for what may differ): the grid with the axes and the
// auxiliary body, the level mesh's edges and vertex points with a selection, and the 3D controller
// with a grabbed end; and pixels read back: the tooltip of a 2D view and the selection rectangle.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <array>
#include <cstring>

#include "editor/editor_globals.h"
#include "editor/editor_views.h"
#include "editor/overlays.h"
#include "mesh/mesh_fixtures.h"
#include "model/gl/gl_caps.h"
#include "model/model_globals.h"
#include "platform/plat_input.h"
#include "render/images/reference_image.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"

namespace {

const int kWidth = 160, kHeight = 120;

class OverlayImages : public ::testing::Test {
protected:
    // The editor test program's GL context is larger: the frames use its bottom-left corner.
    static void SetUpTestSuite() { qvx7_LoadGLExtensions(); }

    void SetUp() override
    {
        ResetMesh();
        qvx7_ResetEditorGlobals();
        qvx7_MakeRenderResources();
        editMode = kEditLevel;
        screenRect = QvxRect{0, 0, kHeight, kWidth};
        ReSizeGLScene(screenRect);
        // Above and behind the origin, looking down at it.
        gPlayerPos[0] = {0, 6, 9};
        viewangle = zangle = 0;
        updownangle = 35;
        glClearColor(0.65f, 0.65f, 0.65f, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_LIGHTING);
        glDisable(GL_TEXTURE_2D);
        qvx7_Set3DProjectionMatrix();
        qvx7_SetStandardMatrix();
    }

    void TearDown() override
    {
        qvx7_ResetRenderGlobals();
        qvx7_ResetModelGlobals();
        qvx7_ResetEditorGlobals();
        qvx7_ResetLoopGlobals();
        qvx7_ResetShellGlobals();
        qvx7_ResetAppGlobals();
        ResetMesh();
        editMode = kEditGame;
    }

    static void ExpectReference(const char *name)
    {
        const std::string why = reference_image::CompareWithReference(name, reference_image::ReadFrame(kWidth, kHeight));
        EXPECT_EQ(why, "");
    }
};

TEST_F(OverlayImages, GridAxesAndAuxiliaryBody)
{
    gSnapSize = 2;
    gGridColor[0] = 0.2f, gGridColor[1] = 0.3f, gGridColor[2] = 0.9f;
    gShowAuxiliaryBody = 1;
    gAuxiliaryBodyPosition[0] = 2, gAuxiliaryBodyPosition[2] = -1;
    gAuxiliaryBodySize[0] = 2, gAuxiliaryBodySize[1] = 3, gAuxiliaryBodySize[2] = 1;
    qvx7_DrawGridAndAuxiliaryBody();
    ExpectReference("overlay_grid");
}

TEST_F(OverlayImages, EdgesAndVertexPointsWithASelection)
{
    levelingTool = 2;
    // A square of two triangles: one plain vertex, one selected, one joint, one selected joint.
    qvx7_NewVertex(-3, 0, -2);
    qvx7_NewVertex(3, 0, -2);
    qvx7_NewVertex(3, 0, 2);
    qvx7_NewVertex(-3, 0, 2);
    AddTriangleWithEdges(0, 1, 2);
    AddTriangleWithEdges(0, 2, 3);
    SelectVertices({1, 3});
    gVertices[2].isBoneJoint = gVertices[3].isBoneJoint = 1;
    gLineSize = 1;
    gPointSize = 6;
    qvx7_DrawMeshEdgesAndVertices();
    ExpectReference("overlay_mesh_points");
}

// The same whether start-up made the shared quadric or not (a program drawing frames without it).
TEST_F(OverlayImages, ControllerWithAGrabbedEnd)
{
    for (bool madeAtStartUp : {true, false}) {
        SCOPED_TRACE(madeAtStartUp ? "quadric made at start-up" : "no quadric made yet");
        if (!madeAtStartUp)
            qvx7_FreeRenderResources();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        gOriginSelection = 6;  // the Y positive end, drawn dimmed
        qvx7_DrawOriginStuff();
        ExpectReference("overlay_controller");
    }
}

// The bottom-right (side) view of the four-view layout, under a resting mouse: its edges red and the
// tooltip placed by the mouse less half the window's width and height.
TEST_F(OverlayImages, TheSideViewUnderTheMouseShowsItsTooltip)
{
    glViewport(kWidth / 2, 0, kWidth / 2, kHeight / 2);
    gCurrentPlacementPlane = 2;
    gViewUnderMouse = 3;
    gDrawTooltip = 1;
    gDrawGrid = 0;
    strcpy(gTooltipString, "Light 1");
    gMouseLoc = QvxPoint{(int16_t)(kHeight / 2 + 10), (int16_t)(kWidth / 2 + 20)};  // (20, 10) in the view
    qvx7_DrawAll2DRelevant();
    glViewport(0, 0, kWidth, kHeight);
    auto pixel = [](int x, int y) {  // window pixel, y downward
        uint8_t p[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    const std::array<int, 3> yellow = {255, 255, 198}, red = {255, 0, 0}, background = {166, 166, 166};
    const int left = kWidth / 2, top = kHeight / 2;
    EXPECT_EQ(pixel(left + 21, top + 10 + 19), yellow);
    EXPECT_EQ(pixel(left + 23, top + 10 + 33), yellow);
    EXPECT_EQ(pixel(left + 21, top + 10 + 17), background);
    EXPECT_EQ(pixel(left + kWidth / 4, top), red) << "the view's top edge";
    EXPECT_EQ(pixel(kWidth / 4, top / 2), background) << "nothing outside the view";
}

// The rubber band from its anchor to the mouse, white in the single perspective view (its corners
// converted through the GL's own matrices) and in the top view of the four-view layout under fog,
// whose near plane lies deep in the fog; the content of a 2D view is not fogged either.
TEST_F(OverlayImages, TheSelectionRectangleIsWhiteInEitherLayout)
{
    PlatPoint mouse;
    plat_GetGlobalMouse(&mouse);
    ASSERT_EQ(mouse.h, 0) << "the test program reads its pointer at the window's top-left corner";
    ASSERT_EQ(mouse.v, 0);
    fullscreenGL = 1;  // the pointer's position is the window's
    drawSelectionRectangle = 1;
    // True when a pixel next to (x, y) (window pixels, y downward) is white: a line on a pixel edge
    // may take either side.
    auto whiteNear = [](int x, int y) {
        for (int dy = -1; dy <= 1; dy++)
            for (int dx = -1; dx <= 1; dx++) {
                uint8_t p[4] = {};
                glReadPixels(x + dx, kHeight - 1 - (y + dy), 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
                if (p[0] == 255 && p[1] == 255 && p[2] == 255)
                    return true;
            }
        return false;
    };

    selStartx = 100, selStarty = 80;
    qvx7_DrawSelectionRectangle();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);
    EXPECT_TRUE(whiteNear(100, 40)) << "perspective view: the side at the anchor's x";
    EXPECT_TRUE(whiteNear(50, 80)) << "perspective view: the side at the anchor's y";

    // A press that began in the top view (top-right quadrant) converts through its matrices; a
    // triangle 500 units below the view's centre shows at window pixel (150, 49).
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const GLfloat blue[4] = {0, 0, 1, 1};
    glFogi(GL_FOG_MODE, GL_LINEAR);
    glFogfv(GL_FOG_COLOR, blue);
    glFogf(GL_FOG_START, 0);
    glFogf(GL_FOG_END, 200);
    glEnable(GL_FOG);
    qvx7_NewVertex(2, -500, 1);
    qvx7_NewVertex(5, -500, 1);
    qvx7_NewVertex(5, -500, 4);
    AddTriangleWithEdges(0, 2, 1);
    qvx7_SetupMeshArrays();
    gDrawGrid = 0;
    gViewportSizes[0] = gViewportSizes[1] = gViewportSizes[2] = 4;
    gFourViews = 1;
    gForcedViewport = kViewTop;
    selStartx = 120, selStarty = 30;
    qvx7_HandleAndDraw2DViews();
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FOG);
    EXPECT_TRUE(whiteNear(120, 15)) << "top view: the side at the anchor's x";
    EXPECT_TRUE(whiteNear(100, 30)) << "top view: the side at the anchor's y";
    EXPECT_TRUE(whiteNear(150, 49)) << "top view: the triangle";
}

}  // namespace
