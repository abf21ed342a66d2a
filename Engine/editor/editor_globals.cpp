// Globals of the editor and their reset.
#include "editor/editor_globals.h"

#include <cstdlib>

int32_t levelingTool = 0;
int32_t gCurrentPlacementPlane = 0;
uint8_t gAutoSnapPolys = 0;
uint8_t gUpdatePoseOnIdle = 0;
uint8_t gLightsVisibleInEditor = 0;

char gTooltipString[256];
uint8_t gOriginSelection;

char *gLuaOutputBuffer;

void qvx7_ResetEditorGlobals(void)
{
    levelingTool = 0;
    gCurrentPlacementPlane = 0;
    gAutoSnapPolys = 0;
    gUpdatePoseOnIdle = 0;
    gLightsVisibleInEditor = 0;
    gTooltipString[0] = '\0';
    gOriginSelection = 0;
    free(gLuaOutputBuffer);
    gLuaOutputBuffer = nullptr;
}
