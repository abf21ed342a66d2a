// The GL state a material sets (read back with glGet) and what the level mesh's passes put on screen.
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/editor_globals.h"
#include "mesh_draw_fixture.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "render/material_draw.h"
#include "render/material_draw_state.h"
#include "render/mesh_draw.h"
#include "render/mesh_draw_lists.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"

namespace {

// Tests that draw the level mesh through the material code and read back the GL state with glGet
// or the pixels with glReadPixels; every vertex is given in clip coordinates because the matrices
// are identity.
class MaterialDraw : public MeshDrawTest {
protected:
    // Each test starts from identity projection and modelview, no depth test or culling, a known
    // blend function and a cleared black, zero-alpha target, so pixels read back come only from
    // the pass under test.
    void SetUp() override
    {
        MeshDrawTest::SetUp();
        levelingTool = 0;
        gCurrentShader = nullptr;
        glViewport(0, 0, kSize, kSize);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    void TearDown() override
    {
        qvx7_DeleteAllShaders();
        MeshDrawTest::TearDown();
    }

    // A triangle covering the whole drawable at depth z, facing the viewer.
    static uint32_t AddScreenTriangle(uint32_t material, float z = 0.0f)
    {
        // With identity matrices the triangle (-1,-1), (3,-1), (-1,3) has its long edge on x + y =
        // 2, which passes through the corner (1,1), so it covers the whole [-1,1] square; z 0.5
        // lands at window depth (0.5 + 1) / 2 = 0.75.
        const uint32_t a = qvx7_NewVertex(-1, -1, z), b = qvx7_NewVertex(3, -1, z), c = qvx7_NewVertex(-1, 3, z);
        const uint32_t t = qvx7_NewTriangle(a, b, c);
        gTriangles[t].material = material;
        return t;
    }

    // The frame's order for the level mesh: arrays, marks, lists.
    static void PrepareMesh()
    {
        // The material lists are built from the triangle marks, so marking must come before
        // qvx7_SetupMeshMaterialArrays; a test that changes a triangle's flags later has to repeat
        // both steps.
        qvx7_MakeMeshVertexNormals();
        qvx7_SetupMeshArrays();
        qvx7_MarkAllTriangles(0, 1);
        qvx7_SetupMeshMaterialArrays();
    }

    static std::array<int, 4> CentrePixel()
    {
        unsigned char p[4] = {0, 0, 0, 0};
        // The target's origin is bottom-left, and the centre pixel lies inside every full-screen
        // triangle; the bytes come back as ints so EXPECT_EQ can compare whole Rgba arrays.
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    static std::array<float, 4> Floats(GLenum what)
    {
        // Zero-filled, so for a single-valued query such as GL_LINE_WIDTH only element 0 is set
        // and the rest stay 0.
        std::array<float, 4> v{};
        glGetFloatv(what, v.data());
        return v;
    }

    static std::array<float, 4> FrontEmission()
    {
        std::array<float, 4> v{};
        glGetMaterialfv(GL_FRONT, GL_EMISSION, v.data());
        return v;
    }

    static std::array<int, 2> PolygonModes()
    {
        // GL_POLYGON_MODE gives two values, the front-face mode then the back-face mode.
        GLint modes[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        return {modes[0], modes[1]};
    }

    static GLboolean DepthMask()
    {
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        return mask;
    }

    // Marks the material self-lit with the given colour, which is then what a lux material draws
    // with (see the current-colour check below); it returns the material so a caller can set more
    // fields in the same statement.
    static Material *Lux(uint32_t m, float r, float g, float b, float a)
    {
        Material *mat = &gMaterials[m];
        mat->lux = 1;
        mat->color[0] = r;
        mat->color[1] = g;
        mat->color[2] = b;
        mat->color[3] = a;
        return mat;
    }
};

using Rgba = std::array<int, 4>;
using Floats4 = std::array<float, 4>;
using Modes = std::array<int, 2>;

// Each case sets blend, lux and wire on one material and checks only what qvx7_MaterialToRenderer
// changes from the reset state.
TEST_F(MaterialDraw, StateFollowsTheMaterialSwitches)
{
    struct Case {
        const char *what;
        int32_t blend;
        uint8_t lux;
        float wire;
        bool blending, lighting;
        Modes modes;
    };
    const Case cases[] = {
        {"default", 0, 0, 0.0f, false, true, {GL_FILL, GL_FILL}},
        {"blended", 1, 0, 0.0f, true, true, {GL_FILL, GL_FILL}},
        {"self-lit", 0, 1, 0.0f, false, false, {GL_FILL, GL_FILL}},
        {"wire", 0, 0, 3.0f, false, true, {GL_LINE, GL_LINE}},
    };
    const uint32_t m = AddMaterial("Switches", 0);
    AddScreenTriangle(m);
    PrepareMesh();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Material &mat = gMaterials[m];
        mat.blend = c.blend;
        mat.lux = c.lux;
        mat.wire = c.wire;
        mat.color[0] = 0.25f;
        // The state goes back to blend off, lighting on, fill, width 1 and white before each call,
        // so a value left over from an earlier case cannot pass for one set by this call.
        glDisable(GL_BLEND);
        glEnable(GL_LIGHTING);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glLineWidth(1.0f);
        glColor4f(1, 1, 1, 1);
        qvx7_MaterialToRenderer(&mat);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blending);
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lighting);
        EXPECT_EQ(PolygonModes(), c.modes);
        EXPECT_EQ(Floats(GL_LINE_WIDTH)[0], c.wire > 0 ? c.wire : 1.0f);
        // color[0] is 0.25, so a lux material shows 0.25 as the current colour; otherwise the
        // white set above, 1.0, stays.
        EXPECT_EQ(Floats(GL_CURRENT_COLOR)[0], c.lux ? 0.25f : 1.0f);
        if (c.blending) {
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC, &source);
            glGetIntegerv(GL_BLEND_DST, &destination);
            EXPECT_EQ(source, GL_SRC_ALPHA);
            EXPECT_EQ(destination, GL_ONE_MINUS_SRC_ALPHA);
        }
        EXPECT_EQ(DepthMask(), GL_TRUE) << "depth writing comes back on";
    }
}

// The expected emission values are the ones the material code gives for these inputs; the second
// check shows that qvx7_HandleMaterialModeChanges leaves the emission as qvx7_MaterialToRenderer
// set it.
TEST_F(MaterialDraw, EmissionCarriesTintAlphaAndColour)
{
    const uint32_t m = AddMaterial("Glow", 0);
    AddScreenTriangle(m);
    PrepareMesh();
    Material &mat = gMaterials[m];
    qvx7_MaterialToRenderer(&mat);
    EXPECT_EQ(FrontEmission(), (Floats4{0, 0, 0, 1})) << "defaults send the material's own emission";
    mat.color[0] = 0.75f;
    mat.emission[0] = 0.5f;
    mat.emission[1] = 0.25f;
    tintColor[2] = 0.5f;
    mat.emission[2] = 0.75f;
    gAlpha = 0.5f;
    qvx7_MaterialToRenderer(&mat);
    EXPECT_EQ(FrontEmission(), (Floats4{0.25f, 0.25f, 0.25f, 0.5f}));
    qvx7_HandleMaterialModeChanges(&mat);
    EXPECT_EQ(FrontEmission(), (Floats4{0.25f, 0.25f, 0.25f, 0.5f}));
}

// A blended material with diffuse alpha 0: every piece of state is first set to an unusual value
// (blend and lighting off, line mode, depth writes off), so any change made by the transparent
// pass would show, and the target must stay cleared.
TEST_F(MaterialDraw, InvisibleBlendedMaterialLeavesTheStateAlone)
{
    const uint32_t m = AddMaterial("Ghost", 1);
    AddScreenTriangle(m);
    PrepareMesh();
    gMaterials[m].diffuse[3] = 0.0f;
    glDisable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);
    glDepthMask(GL_FALSE);
    qvx7_DrawTransparentMeshMaterials();
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_EQ(PolygonModes(), (Modes{GL_LINE, GL_LINE}));
    EXPECT_EQ(DepthMask(), GL_FALSE);
    EXPECT_EQ(CentrePixel(), (Rgba{0, 0, 0, 0}));
    // The pass left these as set above, so they are restored here by hand for the tests that
    // follow.
    glDepthMask(GL_TRUE);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

// Only the front-face polygon mode follows the material's wire setting, so the first check expects
// {GL_LINE, GL_FILL}; the second half reverses every flag to show that each one is switched back
// as well as on.
TEST_F(MaterialDraw, ModelMaterialStateSetsTheFrontFacesOnly)
{
    Material mat;
    qvx7_SetMaterialDefaults(&mat);
    mat.wire = 2.0f;
    mat.depth = 0;
    mat.lux = 1;
    mat.blend = 1;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glEnable(GL_LIGHTING);
    qvx7_HandleMaterialModeChanges(&mat);
    EXPECT_EQ(PolygonModes(), (Modes{GL_LINE, GL_FILL}));
    EXPECT_EQ(Floats(GL_LINE_WIDTH)[0], 2.0f);
    EXPECT_EQ(DepthMask(), GL_FALSE);
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    mat.wire = 0;
    mat.depth = 1;
    mat.lux = 0;
    mat.blend = 0;
    qvx7_HandleMaterialModeChanges(&mat);
    EXPECT_EQ(PolygonModes(), (Modes{GL_FILL, GL_FILL}));
    EXPECT_EQ(DepthMask(), GL_TRUE);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// A texture scale of (2, 4) lands on the texture matrix's diagonal, and the offset (0.5, 1) lands
// in its translation column, elements 12 and 13.
TEST_F(MaterialDraw, TextureUnitsShareCoordinatesAndMatrix)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    Material mat;
    qvx7_SetMaterialDefaults(&mat);
    float coordinates[6] = {0, 0, 1, 0, 0, 1};
    mat.texCoords = coordinates;
    mat.textureUnitMask = 1;
    mat.textureIds[0] = texture;
    mat.texScaleU = 2.0f;
    mat.texScaleV = 4.0f;
    mat.texOffsetU = 0.5f;
    mat.texOffsetV = 1.0f;
    qvx7_BindTextureNow(0);  // forget what earlier tests bound
    qvx7_SetMaterialTextureUnits(&mat);
    EXPECT_EQ(gActiveTextureIndex, 0);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_COORD_ARRAY));
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((GLuint)bound, texture);
    float matrix[16];
    glGetFloatv(GL_TEXTURE_MATRIX, matrix);
    EXPECT_EQ(matrix[0], 2.0f);
    EXPECT_EQ(matrix[5], 4.0f);
    EXPECT_EQ(matrix[12], 0.5f);  // the offsets in texture units
    EXPECT_EQ(matrix[13], 1.0f);
    if (gNumTextureUnits > 1) {
        qvx7_glActiveTextureARB(GL_TEXTURE1_ARB);
        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << "a unit outside the mask is off";
        qvx7_glActiveTextureARB(GL_TEXTURE0_ARB);
    }
    mat.textureUnitMask = 0;
    qvx7_SetMaterialTextureUnits(&mat);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    // The texture matrix stays scaled after the call, so it is reset here to keep it from
    // affecting later tests.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glDeleteTextures(1, &texture);
}

// The same passes run once with vertex buffers and once with client arrays; the free happens
// before the flag changes so the matching kind of arrays is released.
TEST_F(MaterialDraw, PassesPutTheLevelOnScreen)
{
    for (uint8_t buffers : {1, 0}) {
        SCOPED_TRACE(buffers ? "vertex buffers" : "client arrays");
        qvx7_FreeMeshRenderArrays();  // its buffers go while the flag still says they exist
        gVertexBufferObjectsSupported = buffers;
        ResetMesh();
        const uint32_t red = AddMaterial("Red", 0), blue = AddMaterial("Blue", 1);
        Lux(red, 1, 0, 0, 1);
        Lux(blue, 0, 0, 1, 0.5f);
        AddScreenTriangle(red);
        AddScreenTriangle(blue);
        PrepareMesh();
        glClear(GL_COLOR_BUFFER_BIT);
        qvx7_DrawOpaqueMeshMaterials();
        EXPECT_EQ(CentrePixel(), (Rgba{255, 0, 0, 255}));
        qvx7_DrawTransparentMeshMaterials();
        // Blue at alpha 0.5 over opaque red gives 255 × 0.5 = 127.5 in both the red and blue
        // channels, so 128 within 1 for rounding.
        const Rgba blended = CentrePixel();
        EXPECT_NEAR(blended[0], 128, 1);
        EXPECT_NEAR(blended[2], 128, 1);
        glDisable(GL_BLEND);
        qvx7_DrawOpaqueMeshMaterialsDark();  // black at 0.6 over the red and blue
        // Black at 0.6 over a red of 128 leaves 128 × 0.4 = 51.2, so 51.
        EXPECT_NEAR(CentrePixel()[0], 51, 1);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
        EXPECT_FALSE(glIsEnabled(GL_NORMAL_ARRAY));
        // A hidden triangle is listed nowhere, though culling marked it drawn.
        for (uint32_t t = 0; t < gNumTriangles; t++) gTriangles[t].hidden = gTriangles[t].material == red;
        // Marking and listing are redone so the hidden flags take effect; the red triangle is
        // hidden and the blue one is blended, so the opaque pass draws nothing and the pixel stays
        // cleared.
        qvx7_MarkAllTriangles(0, 1);
        qvx7_SetupMeshMaterialArrays();
        glClear(GL_COLOR_BUFFER_BIT);
        qvx7_DrawOpaqueMeshMaterials();
        EXPECT_EQ(CentrePixel(), (Rgba{0, 0, 0, 0}));
        // The materials are rebuilt so the next pass through the loop adds Red and Blue to fresh
        // level materials.
        qvx7_FreeLevelMaterialsAndBones();
        qvx7_InitLevelMaterialsAndBones();
    }
}

TEST_F(MaterialDraw, DepthWritingFollowsTheMaterial)
{
    const uint32_t m = AddMaterial("Depth", 0);
    AddScreenTriangle(m, 0.5f);
    PrepareMesh();
    glEnable(GL_DEPTH_TEST);
    // GL_ALWAYS with a cleared depth of 1 lets every fragment pass, so the stored depth shows only
    // whether the material writes depth: 1.0 when depth is 0, and 0.75 from z 0.5 when depth is 1.
    glDepthFunc(GL_ALWAYS);
    for (uint8_t depth : {0, 1}) {
        glClear(GL_DEPTH_BUFFER_BIT);
        gMaterials[m].depth = depth;
        qvx7_DrawOpaqueMeshMaterials();
        float value = -1;
        glReadPixels(kSize / 2, kSize / 2, 1, 1, GL_DEPTH_COMPONENT, GL_FLOAT, &value);
        EXPECT_NEAR(value, depth ? 0.75f : 1.0f, 1e-3) << "depth " << (int)depth;
    }
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_DEPTH_TEST);
}

TEST_F(MaterialDraw, ShaderRunsInTheGameAndWithTheEntityTool)
{
    // A temporary folder holds a shader that outputs pure green; routePath points there so
    // qvx7_LoadShader finds "green/", and stderr is captured so the loader's output stays off the
    // test log.
    char folder[] = "/tmp/qvx_meshdraw_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    snprintf(routePath, sizeof routePath, "%s/", folder);
    std::filesystem::create_directories(std::string(folder) + "/green");
    std::ofstream(std::string(folder) + "/green/green.vs") << "void main() { gl_Position = ftransform(); }\n";
    std::ofstream(std::string(folder) + "/green/green.fs") << "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n";
    testing::internal::CaptureStderr();
    Shader *green = qvx7_LoadShader("green/");
    testing::internal::GetCapturedStderr();
    ASSERT_NE(green, nullptr);
    const uint32_t m = AddMaterial("Shaded", 0);
    Lux(m, 1, 0, 0, 1)->shader = green;
    AddScreenTriangle(m);
    PrepareMesh();
    struct Case {
        int32_t mode, tool;
        bool shaded;
    };
    // Each case is an edit mode and a leveling tool; where the shader runs the pixel is green, and
    // where it does not the material's red lux colour is drawn.
    for (const Case &c : {Case{4, 3, true}, Case{1, 0, true}, Case{2, -1, true}, Case{1, 1, false}, Case{1, 6, false}}) {
        editMode = c.mode;
        levelingTool = c.tool;
        // Cleared for each case so that a shader recorded by an earlier case cannot satisfy the
        // gCurrentShader check.
        gCurrentShader = nullptr;
        glClear(GL_COLOR_BUFFER_BIT);
        qvx7_DrawOpaqueMeshMaterials();
        EXPECT_EQ(CentrePixel(), c.shaded ? (Rgba{0, 255, 0, 255}) : (Rgba{255, 0, 0, 255}))
            << "mode " << c.mode << " tool " << c.tool;
        EXPECT_EQ(gCurrentShader, c.shaded ? green : nullptr);
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0) << "no program stays in use";
    }
    std::filesystem::remove_all(folder);
}

}  // namespace
