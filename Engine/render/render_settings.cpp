// The scene-wide drawing settings with their start-up values; a scene clear keeps them.
#include "render/render_settings.h"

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
