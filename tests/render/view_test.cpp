// View set-up and the GL capability probe: viewport, stored projections, camera matrix, extension test.
#include "model/gl/gl_fixture.h"

#include <cmath>

#include "render/render_globals.h"
#include "render/view_setup.h"

namespace {

class ViewTest : public GLResourceTest {
protected:
    void TearDown() override
    {
        qvx7_ResetRenderGlobals();
        qvx7_ResetLoopGlobals();
        GLResourceTest::TearDown();
    }

    static std::vector<GLint> Viewport()
    {
        std::vector<GLint> v(4);
        glGetIntegerv(GL_VIEWPORT, v.data());
        return v;
    }
};

TEST_F(ViewTest, ProjectionsFollowTheDrawableRectangle)
{
    ReSizeGLScene(QvxRect{100, 50, 580, 690});   // 640 x 480 at (50, 100)
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 640, 480}));
    EXPECT_FLOAT_EQ(gMatrix_2D[0], 2.0f / 640);    // x: 0 .. width
    EXPECT_FLOAT_EQ(gMatrix_2D[5], -2.0f / 480);   // y: 0 at the top .. height at the bottom
    EXPECT_FLOAT_EQ(gMatrix_2D[12], -1.0f);
    EXPECT_FLOAT_EQ(gMatrix_2D[13], 1.0f);
    EXPECT_FLOAT_EQ(gMatrix_3D[5], 1.0f);          // field of view 90: cot(45) = 1
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 480.0f / 640);  // over the aspect
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);

    ReSizeGLScene(QvxRect{100, 50, 580, 690}, 1);   // the rectangle's own origin
    EXPECT_EQ(Viewport(), (std::vector<GLint>{50, 100, 640, 480}));

    // Four views: the pixel projection covers the integer halves, the 3D aspect stays the whole's.
    gFourViews = 1;
    ReSizeGLScene(QvxRect{0, 0, 481, 641});
    EXPECT_FLOAT_EQ(gMatrix_2D[0], 2.0f / 320);
    EXPECT_FLOAT_EQ(gMatrix_2D[5], -2.0f / 240);
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 481.0f / 641);
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 641, 481}));
}

TEST_F(ViewTest, ZeroHeightAndIsometricProjections)
{
    ReSizeGLScene(QvxRect{10, 0, 10, 300});
    EXPECT_EQ(Viewport(), (std::vector<GLint>{0, 0, 300, 1}));
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 1.0f / 300);   // aspect width / 1

    gIsometricView = 1;
    ReSizeGLScene(QvxRect{0, 0, 480, 640});
    EXPECT_FLOAT_EQ(gMatrix_3D[0], 2.0f / 20);    // isometric box -10 .. 10
    EXPECT_FLOAT_EQ(gMatrix_3D[10], -2.0f / 2000);   // near -1000, far 1000
    EXPECT_FLOAT_EQ(gMatrix_3D[15], 1.0f);

    // The stored matrices are what the setters load.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    qvx7_Set3DProjectionMatrix();
    float loaded[16];
    glGetFloatv(GL_PROJECTION_MATRIX, loaded);
    EXPECT_FLOAT_EQ(loaded[0], gMatrix_3D[0]);
    qvx7_Set2DProjectionMatrix();
    glGetFloatv(GL_PROJECTION_MATRIX, loaded);
    EXPECT_FLOAT_EQ(loaded[5], gMatrix_2D[5]);
}

TEST_F(ViewTest, CameraMatrixTurnsThenMovesTheWorld)
{
    gPlayerPos[0] = Vector3{1, 2, 3};
    viewangle = 90;
    updownangle = 0;
    zangle = 0;
    glMatrixMode(GL_MODELVIEW);
    qvx7_SetStandardMatrix();
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // The camera's own position maps to the eye; a point one unit ahead on -x after the turn.
    auto apply = [&](float x, float y, float z, int row) { return m[row] * x + m[4 + row] * y + m[8 + row] * z + m[12 + row]; };
    for (int row = 0; row < 3; row++)
        EXPECT_NEAR(apply(1, 2, 3, row), 0.0f, 1e-5f);
    EXPECT_NEAR(apply(2, 2, 3, 2), -1.0f, 1e-5f);   // heading 90: +x lies straight ahead (-z)
    viewangle = 0;
    gPlayerPos[0] = Vector3{0, 0, 0};
}

TEST_F(ViewTest, ProbeReportsTheImplementationAndFindsShadersAndBuffers)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(qvx7_LoadGLExtensions(), 1);
    const std::string report = testing::internal::GetCapturedStderr();
    GLint units = 0, biggest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &biggest);
    const std::string expected = std::string("OpenGL Version: ") + (const char *)glGetString(GL_VERSION) +
                                 "\nGLSL is supported.\nNumber of texture units: " + std::to_string(units) +
                                 "\nBiggest texture size: " + std::to_string(biggest) + " x " +
                                 std::to_string(biggest) + " pixels\n";
    EXPECT_EQ(report, expected);
    EXPECT_EQ(gGLSLSupported, 1);
    EXPECT_EQ(gVertexBufferObjectsSupported, 1);
    EXPECT_EQ(gMultitextureSupported, 1);
    EXPECT_EQ(gNumTextureUnits, std::min(units, 8));
    EXPECT_EQ(gActiveTextureIndex, 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));

    qvx7_glActiveTextureARB(GL_TEXTURE0_ARB + 3);
    EXPECT_EQ(gActiveTextureIndex, 3);
    qvx7_DisableAllGLTextureUnits();
    EXPECT_EQ(gActiveTextureIndex, 0);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(GLExtensionWord, MatchesWholeWordsOnly)
{
    const char *list = "GL_ARB_multitexture GL_ARB_vertex_buffer_object_extra GL_EXT_foo ";
    const struct {
        const char *name, *extensions;
        int found;
    } cases[] = {
        {"GL_ARB_multitexture", list, 1},
        {"GL_EXT_foo", list, 1},                         // the last word
        {"GL_ARB_vertex_buffer_object", list, 0},        // only the start of a longer name
        {"GL_ARB_multi", list, 0},
        {"GL_EXT_foo", "GL_A  GL_EXT_foo", 0},           // an empty word ends the search
        {"GL_EXT_foo", "", 0},
        {"", list, 0},
    };
    for (const auto &c : cases)
        EXPECT_EQ(qvx7_CheckGLExtension(c.name, c.extensions), c.found) << c.name << " in " << c.extensions;
}

}  // namespace
