// Globals of the renderer: the scene-wide drawing settings, the projections, the level mesh's
// render arrays, the view frustum, the screen pass's outline patterns and the drawing
// resources made at start-up.
#pragma once

#include <cstdint>

struct GLUquadric;
struct Model;
struct PlatMovie;

// Scene-wide drawing settings that the frame reads.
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

extern uint32_t gTrigsDrawn;      // model triangles drawn in the last frame

// Per GL light, written by the frame outside the running game for the light icons: its window
// position (x, y from the top-left) while it is enabled, and its culled mark.
extern int32_t LightPositions2D[8][2];
extern uint8_t gLightCulled[8];

extern float gMatrix_2D[16];   // pixel projection: (0, 0) top-left, y downward
extern float gMatrix_3D[16];   // perspective or isometric projection
// Projection settings; setters rebuild the stored matrices through ReSizeGLScene.
extern float gFOV;             // vertical field of view in degrees
extern float gFarPlane;
extern uint8_t gFourViews;     // the editor's four-view layout: the pixel projection covers a quarter

// The level mesh's render arrays. Per triangle t and corner k: the corner vertex's position, three
// floats at 9t + 3k; the corner vertex's normal and the triangle's face normal repeated on each corner,
// each packed (render/packed_normal.h) at kPackedNormalShorts (3t + k). They stay in memory only where
// the GL offers no vertex buffer objects; null otherwise.
extern float *gMeshVertexArray;
extern int16_t *gMeshVertexNormalArray;
extern int16_t *gMeshFaceNormalArray;
extern uint32_t gMeshArrayRoom;  // triangles the arrays in memory have room for
// Triangles the arrays were last built for: flat corner numbers from 0 to three times this count exist.
extern uint32_t gMeshArrayTriangles;
// GL buffers holding the three arrays where the GL offers vertex buffer objects; 0 until made.
extern uint32_t gMeshVertexArrayBuffer;
extern uint32_t gMeshVertexNormalArrayBuffer;
extern uint32_t gMeshFaceNormalArrayBuffer;

// FrustumPlanes: six planes (a, b, c, d), in the order right, left, top, bottom, far, near, not
// normalised. A point lies inside a plane when a x + b y + c z + d >= 0.
extern float planeEqs[24];

extern uint16_t gStipplePattern;       // outline pattern of selected text boxes, rotated while drawn
extern uint16_t gFixedStipplePattern;  // outline pattern of the other text boxes
extern uint32_t gLastStippleAnimTime;  // game ms of the last rotation

// Drawing resources made once at start-up by qvx7_MakeRenderResources.
extern GLUquadric *boneBall;           // bone drawing
extern GLUquadric *gLightQuadrics[8];  // one per light
extern GLUquadric *gParticleQuad;      // particles and the editor's markers
enum { kSortedIndexCount = 65536 };
extern uint32_t gSortedIndexArray[kSortedIndexCount];  // 0, 1, 2 ... 65535, a constant once made

// Movie capture. Nothing raises gCapture_capturing yet, so no frame is ever taken and a finished movie
// is empty; the full-screen switch refuses while it is set.
extern uint8_t gCapture_capturing;    // capture running
extern uint32_t gCapture_start;       // game ms of the last frame taken
extern int32_t gCapture_fps;          // frames per second asked for
extern uint32_t gCapture_frameTime;   // ms between frames
extern PlatMovie *gCapture_movie;     // the movie being made, or none

// Hooks that a higher layer installs at start-up; the reset leaves them. The program's: draws one
// whole frame, for the screenshot that reads it (null draws nothing).
extern uint8_t (*g_qvx7_DrawFrame)(void);

// Frees the render arrays and their GL buffers, the quadrics and the skybox model (with the GL context
// current) and drops an unfinished movie (its file stays empty); every global above but the
// capabilities and the index list is back at its start value.
void qvx7_ResetRenderGlobals(void);
