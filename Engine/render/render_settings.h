// The scene-wide drawing settings that the frame reads: clear colour, fog, alpha, culling, shadows,
// level of detail, skybox, editor line and point sizes, and the buffer swap.
#pragma once

#include <cstdint>

struct Model;

extern float backCol[3];          // clear colour; the frame clears with alpha 0
extern float fogColor[4];
extern uint8_t gDoFog;            // linear fog on
extern float gFogStart, gFogEnd;  // linear fog distances
extern float gAlpha;              // scene alpha, drawn with tintColor
extern uint8_t gBackFaceCulling;  // cull the level mesh's back faces in the editor too
extern uint8_t gMeshInShadow;     // the level mesh receives stencil shadows
extern float gLODDistances[4];    // level-of-detail distances; 3 bounds shadow casting, 0 receiving
extern Model *gSkybox;            // model drawn around the camera, or none
extern float gLineSize;           // line width of the editor's mesh edges
extern float gPointSize;          // point size of the editor's mesh vertices
extern uint8_t gSwapBuffers;      // swap the buffers at the end of a frame
