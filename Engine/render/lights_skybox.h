// The skybox around the camera, the GL lights placed in world space, and two geometric helpers.
#pragma once

#include <cstdint>

// Draws gSkybox (when set) around the camera position, posed, with the full model draw; the
// modelview is the same afterwards.
void qvx7_DrawSkybox(void);

// Hands the positions and spot directions of GL lights 0 to 7 to GL under the current (camera)
// modelview; outside the running game each enabled light's window position goes to
// LightPositions2D and its gLightCulled to 0.
void qvx7_SetupLightsIn3Dand2D(void);

// The planar projected-shadow matrix (column order) for a light (x, y, z, w) and a plane (a, b, c, d).
void qvx7_SetShadowMatrix(float out[16], const float light[4], const float plane[4]);

// A circle of lines around the centre that faces the camera, in `segments` steps.
void qvx7_DrawBoundingCircle(float x, float y, float z, float radius, int32_t segments);
