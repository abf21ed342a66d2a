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

int32_t gMouseDownMode = kPressUndecided;
uint8_t gMouseDowning = 0;
QvxPoint gLastKnownPos = {0, 0};
int32_t gStoredViewport = -1;
uint8_t drawSelectionRectangle = 0;
int32_t selStartx = 0, selStarty = 0;
uint8_t gTextboxSelection = 0;
QvxPoint gBeforeOriginClick = {0, 0};
uint8_t pointsHaveZBuffer = 0;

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
    gMouseDownMode = kPressUndecided;
    gMouseDowning = 0;
    gLastKnownPos = {0, 0};
    gStoredViewport = -1;
    drawSelectionRectangle = 0;
    selStartx = selStarty = 0;
    gTextboxSelection = 0;
    gBeforeOriginClick = {0, 0};
    pointsHaveZBuffer = 0;
    free(gLuaOutputBuffer);
    gLuaOutputBuffer = nullptr;
}
