// The render reset: it frees the level mesh's render arrays and buffers, the quadrics and the skybox,
// and returns the drawing settings to their start values; the context's capabilities stay.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>

#include "mesh_draw_fixture.h"
#include "model/model_records.h"
#include "render/render_globals.h"
#include "render/render_resources.h"

namespace {

using RenderGlobals = MeshDrawTest;

TEST_F(RenderGlobals, TheResetFreesArraysBuffersQuadricsAndSkyboxAndRestoresTheSettings)
{
    gVertexBufferObjectsSupported = 1;
    AddTriangleAt(0, 0, 0, 0);
    qvx7_SetupMeshArrays();
    ASSERT_EQ(gMeshArrayTriangles, 1u);
    ASSERT_NE(gMeshVertexArrayBuffer, 0u);
    const GLuint buffer = gMeshVertexArrayBuffer;
    qvx7_MakeRenderResources();
    gSkybox = static_cast<Model *>(calloc(1, sizeof(Model)));
    const uint8_t probedGLSL = gGLSLSupported;
    const int32_t probedUnits = gNumTextureUnits;
    backCol[1] = fogColor[3] = gFogStart = gLODDistances[2] = 7.0f;
    gDoFog = gBackFaceCulling = gMeshInShadow = gFourViews = 1;
    gSwapBuffers = 0;
    gAlpha = 0.5f;
    gFOV = gFarPlane = gLineSize = gPointSize = 3.0f;
    gMatrix_2D[0] = gMatrix_3D[5] = planeEqs[3] = 2.0f;
    gStipplePattern = 0x1234;
    gLastStippleAnimTime = 99;

    qvx7_ResetRenderGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(gMeshVertexArray, nullptr);
    EXPECT_EQ(gMeshVertexNormalArray, nullptr);
    EXPECT_EQ(gMeshFaceNormalArray, nullptr);
    EXPECT_EQ(gMeshArrayRoom + gMeshArrayTriangles, 0u);
    EXPECT_EQ(gMeshVertexArrayBuffer + gMeshVertexNormalArrayBuffer + gMeshFaceNormalArrayBuffer, 0u);
    EXPECT_FALSE(glIsBufferARB(buffer));
    EXPECT_EQ(boneBall, nullptr);
    EXPECT_EQ(gLightQuadrics[7], nullptr);
    EXPECT_EQ(gParticleQuad, nullptr);
    EXPECT_EQ(gSkybox, nullptr);
    EXPECT_EQ(backCol[1], 0.65f);
    EXPECT_EQ(fogColor[3], 0.0f);
    EXPECT_EQ(gFogStart, 0.0f);
    EXPECT_EQ(gFogEnd, 200.0f);
    EXPECT_EQ(gLODDistances[2], 1000.0f);
    EXPECT_EQ(gDoFog + gBackFaceCulling + gMeshInShadow + gFourViews, 0);
    EXPECT_EQ(gSwapBuffers, 1);
    EXPECT_EQ(gAlpha, 1.0f);
    EXPECT_EQ(gFOV, 90.0f);
    EXPECT_EQ(gFarPlane, 10000.0f);
    EXPECT_EQ(gLineSize, 1.0f);
    EXPECT_EQ(gPointSize, 6.0f);
    EXPECT_EQ(gMatrix_2D[0] + gMatrix_3D[5] + planeEqs[3], 0.0f);
    EXPECT_EQ(gStipplePattern, 0x7777);
    EXPECT_EQ(gLastStippleAnimTime, 0u);
    EXPECT_EQ(gGLSLSupported, probedGLSL);
    EXPECT_EQ(gNumTextureUnits, probedUnits);

    qvx7_ResetRenderGlobals();  // a second reset finds nothing to free
    EXPECT_EQ(gMeshVertexArray, nullptr);
}

}  // namespace
