// The eight lights' positions and spot data as last given to GL.
#pragma once

enum { kNumLights = 8 };

extern float LightPositions[kNumLights][4];  // x, y, z, w; w 0 for a directional light
extern float LightSpotData[kNumLights][5];   // spot direction x, y, z, cutoff in degrees, exponent

// Start-up: no spot on any light (cutoff 180), light 0 directional from (-0.5, 2, -1).
void qvx7_InitLights(void);
