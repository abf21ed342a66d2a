// Globals of the renderer and their reset.
#include "render/render_globals.h"

#include <cstring>

#include "model/model_dispose.h"
#include "platform/platform.h"
#include "render/mesh_draw_arrays.h"
#include "render/render_resources.h"

// Defines the renderer's globals with their start values, and a reset that frees what the globals
// own and writes those same start values back. The reset's constants repeat the initialisers here,
// so changing one default means changing both places.
float backCol[3] = {0.65f, 0.65f, 0.65f};
float fogColor[4] = {0.5f, 0.5f, 0.5f, 0.0f};
uint8_t gDoFog = 0;
float gFogStart = 0.0f, gFogEnd = 200.0f;
float gAlpha = 1.0f;
uint8_t gBackFaceCulling = 0;
uint8_t gMeshInShadow = 0;
float gLODDistances[4] = {1000.0f, 1000.0f, 1000.0f, 10000.0f};
Model *gSkybox = nullptr;
float gLineSize = 1.0f;
float gPointSize = 6.0f;
uint8_t gSwapBuffers = 1;

uint32_t gTrigsDrawn = 0;
int32_t LightPositions2D[8][2];
uint8_t gLightCulled[8];

float gMatrix_2D[16];
float gMatrix_3D[16];
float gFOV = 90.0f;
float gFarPlane = 10000.0f;
uint8_t gFourViews = 0;

float *gMeshVertexArray = nullptr;
int16_t *gMeshVertexNormalArray = nullptr;
int16_t *gMeshFaceNormalArray = nullptr;
uint32_t gMeshArrayRoom = 0;
uint32_t gMeshArrayTriangles = 0;
uint32_t gMeshVertexArrayBuffer = 0;
uint32_t gMeshVertexNormalArrayBuffer = 0;
uint32_t gMeshFaceNormalArrayBuffer = 0;

float planeEqs[24];

uint16_t gStipplePattern = 0x7777;
uint16_t gFixedStipplePattern = 0x7777;
uint32_t gLastStippleAnimTime;

GLUquadric *boneBall;
GLUquadric *gLightQuadrics[8];
GLUquadric *gParticleQuad;
uint32_t gSortedIndexArray[kSortedIndexCount];

uint8_t gCapture_capturing = 0;
uint32_t gCapture_start = 0;
int32_t gCapture_fps = 0;
uint32_t gCapture_frameTime = 0;
PlatMovie *gCapture_movie = nullptr;

uint8_t (*g_qvx7_DrawFrame)(void) = nullptr;

void qvx7_ResetRenderGlobals(void)
{
    // Static copies of the array initialisers above, so that memcpy restores them; they must match
    // those lists.
    static const float kBackColour[3] = {0.65f, 0.65f, 0.65f};
    static const float kFogColour[4] = {0.5f, 0.5f, 0.5f, 0.0f};
    static const float kLODDistances[4] = {1000.0f, 1000.0f, 1000.0f, 10000.0f};
    memcpy(backCol, kBackColour, sizeof backCol);
    memcpy(fogColor, kFogColour, sizeof fogColor);
    gDoFog = 0;
    gFogStart = 0.0f;
    gFogEnd = 200.0f;
    gAlpha = 1.0f;
    gBackFaceCulling = 0;
    gMeshInShadow = 0;
    memcpy(gLODDistances, kLODDistances, sizeof gLODDistances);
    // The skybox model is disposed before its pointer is cleared, so a reset with no skybox
    // disposes nothing.
    if (gSkybox) qvx7_Dispose_Quorvex_Mdl(gSkybox);
    gSkybox = nullptr;
    gLineSize = 1.0f;
    gPointSize = 6.0f;
    gSwapBuffers = 1;
    // The per-frame triangle count, the light positions and the culled marks return to zero.
    gTrigsDrawn = 0;
    memset(LightPositions2D, 0, sizeof LightPositions2D);
    memset(gLightCulled, 0, sizeof gLightCulled);

    // Both stored matrices become all zeros, not the identity.
    memset(gMatrix_2D, 0, sizeof gMatrix_2D);
    memset(gMatrix_3D, 0, sizeof gMatrix_3D);
    gFOV = 90.0f;
    gFarPlane = 10000.0f;
    gFourViews = 0;

    // The mesh arrays and the render resources are freed through their own modules, which release
    // the GL buffers and the quadrics.
    qvx7_FreeMeshRenderArrays();
    memset(planeEqs, 0, sizeof planeEqs);
    gStipplePattern = gFixedStipplePattern = 0x7777;
    gLastStippleAnimTime = 0;
    qvx7_FreeRenderResources();

    // The movie is abandoned before its pointer is dropped; the capture flags then go back to
    // idle.
    plat_MovieAbandon(gCapture_movie);
    gCapture_movie = nullptr;
    gCapture_capturing = 0;
    gCapture_start = 0;
    gCapture_fps = 0;
    gCapture_frameTime = 0;
}
