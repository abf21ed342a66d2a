// The editor commands on the drawing settings: setters, getters' texts, and the GL smoothing state.
#include "model/gl/gl_fixture.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "app/frame/frame_draw.h"
#include "render/render_commands.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/loop/loop_globals.h"

namespace {

class RenderCommandTest : public GLResourceTest {
protected:
    void TearDown() override
    {
        qvx7_SetFogInfo_b5f(false, 0.5f, 0.5f, 0.5f, 0, 200);
        qvx7_SetProjection_b5f(true, 90, -10, 10, -10, 10);
        qvx7_SetGLSmoothing_b(false);
        GLResourceTest::TearDown();
    }

    // The command's result text, freed.
    static std::string Text(char *result)
    {
        std::string text = result ? result : "(null)";
        free(result);
        return text;
    }
};

TEST_F(RenderCommandTest, FogKeepsItsAlphaAndReadsBackInTheResultForm)
{
    fogColor[3] = 0.25f;
    qvx7_SetFogInfo_b5f(true, 0.1f, 0.2f, 0.3f, 5, 80.5f);
    EXPECT_EQ(gDoFog, 1);
    EXPECT_EQ(fogColor[3], 0.25f);
    EXPECT_EQ(Text(qvx7_GetFogInfo__b5f()), "true,0.100000,0.200000,0.300000,5.000000,80.500000");
    fogColor[3] = 0;
    qvx7_SetFogInfo_b5f(false, 0, 0, 0, 0, 1);
    EXPECT_EQ(Text(qvx7_GetFogInfo__b5f()), "false,0.000000,0.000000,0.000000,0.000000,1.000000");
}

// A perspective projection keeps the isometric box and the getter still reports it; an isometric one
// keeps the field of view. Both rebuild the stored projection.
TEST_F(RenderCommandTest, ProjectionChangesOnlyWhatItsKindUses)
{
    screenRect = QvxRect{0, 0, 480, 640};
    qvx7_SetProjection_b5f(false, 30, -4, 4, -3, 3);
    EXPECT_EQ(gIsometricView, 1);
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 2.0f / 8);   // glOrtho over the box
    EXPECT_EQ(Text(qvx7_GetProjection__b5f()), "false,90.000000,-4.000000,4.000000,-3.000000,3.000000");
    qvx7_SetProjection_b5f(true, 60, 1, 2, 3, 4);
    EXPECT_EQ(gIsometricView, 0);
    EXPECT_NEAR(gMatrix_3D[5], 1.7320508f, 1e-5f);   // cot(30 degrees)
    EXPECT_EQ(Text(qvx7_GetProjection__b5f()), "true,60.000000,-4.000000,4.000000,-3.000000,3.000000");
}

// A box or field of view that makes no projection the mouse ray can invert is refused whole: the
// settings, the projection kind and the stored projection stay.
TEST_F(RenderCommandTest, ProjectionThatCannotInvertIsRefused)
{
    screenRect = QvxRect{0, 0, 480, 640};
    qvx7_SetProjection_b5f(false, 30, -4, 4, -3, 3);
    const std::string kept = Text(qvx7_GetProjection__b5f());
    float matrix[16];
    memcpy(matrix, gMatrix_3D, sizeof matrix);
    const float nan = std::nanf(""), inf = INFINITY;
    const struct {
        bool perspective;
        float fov, left, right, bottom, top;
    } refused[] = {
        {false, 30, 2, 2, -3, 3},   {false, 30, -4, 4, 1, 1},   {false, 30, nan, 4, -3, 3},
        {false, 30, -4, inf, -3, 3}, {true, 0, -4, 4, -3, 3},   {true, nan, -4, 4, -3, 3},
        {true, -inf, -4, 4, -3, 3},
    };
    for (const auto &r : refused) {
        qvx7_SetProjection_b5f(r.perspective, r.fov, r.left, r.right, r.bottom, r.top);
        EXPECT_EQ(Text(qvx7_GetProjection__b5f()), kept) << r.fov << " " << r.left << " " << r.right << " " << r.bottom;
        EXPECT_EQ(gIsometricView, 1);
        EXPECT_EQ(memcmp(matrix, gMatrix_3D, sizeof matrix), 0);
    }
}

TEST_F(RenderCommandTest, SizesBackgroundAndCullingAreStoredForTheNextFrame)
{
    qvx7_SetPointSize_f(3.5f);
    qvx7_SetLineWidth_f(2);
    EXPECT_EQ(Text(qvx7_GetPointSize__f()), "3.500000");
    EXPECT_EQ(Text(qvx7_GetLineWidth__f()), "2.000000");
    qvx7_SetBackgroundColor_3f(0.1f, 0.2f, 0.3f);
    EXPECT_EQ(backCol[2], 0.3f);
    qvx7_SetBackfaceCulling_b(true);
    EXPECT_EQ(gBackFaceCulling, 1);
    qvx7_SetPointSize_f(6);
    qvx7_SetLineWidth_f(1);
    qvx7_SetBackgroundColor_3f(0.65f, 0.65f, 0.65f);
    qvx7_SetBackfaceCulling_b(false);
}

// Smoothing is GL state that no frame touches: it stays as set across frames in every mode.
TEST_F(RenderCommandTest, SmoothingStaysAcrossFrames)
{
    ReSizeGLScene(QvxRect{0, 0, 480, 640});
    qvx7_MakeRenderResources();  // the editor frame draws the 3D controller with its quadric
    for (bool on : {true, false}) {
        qvx7_SetGLSmoothing_b(on);
        for (int mode : {kEditGame, kEditLevel}) {
            editMode = mode;
            qvx7_DrawGLScene();
            EXPECT_EQ(glIsEnabled(GL_LINE_SMOOTH), on ? GL_TRUE : GL_FALSE);
            EXPECT_EQ(glIsEnabled(GL_POINT_SMOOTH), on ? GL_TRUE : GL_FALSE);
        }
    }
    editMode = kEditGame;
    qvx7_FreeRenderResources();
}

}  // namespace
