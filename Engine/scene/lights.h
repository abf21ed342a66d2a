// The eight lights' start-up state.
#pragma once

enum { kNumLights = 8 };

// Start-up: no spot on any light (cutoff 180), light 0 directional from (-0.5, 2, -1).
void qvx7_InitLights(void);
