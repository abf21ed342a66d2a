// The eight lights' positions and spot data.
#include "scene/lights.h"

#include "scene/scene_globals.h"

void qvx7_InitLights(void)
{
    for (int i = 0; i < kNumLights; i++) {
        // All four components start at 0, w included, so every light after light 0 keeps a zero
        // position.
        for (int k = 0; k < 4; k++) LightPositions[i][k] = 0.0f;
        LightSpotData[i][0] = LightSpotData[i][1] = LightSpotData[i][2] = 0.0f;
        LightSpotData[i][3] = 180.0f;
        LightSpotData[i][4] = 0.0f;
    }
    LightPositions[0][0] = -0.5f;
    LightPositions[0][1] = 2.0f;
    LightPositions[0][2] = -1.0f;
}
