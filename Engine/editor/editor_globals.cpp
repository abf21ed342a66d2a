// Globals of the editor and their reset.
#include "editor/editor_globals.h"

#include <cstdlib>
#include <cstring>

// The start value is plane 0, the plane of constant y; the Tab key steps it through 0, 1 and 2 and
// back.
int32_t gCurrentPlacementPlane = 0;
uint8_t gAutoSnapPolys = 0;
uint8_t gUpdatePoseOnIdle = 0;

// The three planes through the origin.
#define QVX_START_PLACEMENT_PLANES                          \
    {                                                       \
        {{-100, 0, -100}, {-100, 0, 100}, {100, 0, -100}},  \
        {{-100, -100, 0}, {-100, 100, 0}, {100, -100, 0}},  \
        {{0, -100, -100}, {0, -100, 100}, {0, 100, -100}},  \
    }
// A constant copy of the start planes, so that the reset can restore gTrigPlacementPlanes after
// edits. Both arrays come from the same macro, so they start equal. Each plane's three corners
// share one zero coordinate (y for plane 0, z for 1, x for 2), in the order of kPlaneY, kPlaneZ
// and kPlaneX.
static const Vector3 kStartPlacementPlanes[kPlacementPlanes][3] = QVX_START_PLACEMENT_PLANES;
Vector3 gTrigPlacementPlanes[kPlacementPlanes][3] = QVX_START_PLACEMENT_PLANES;
// Globals are zero-initialized, so the grid origin starts at 0, 0.
int32_t gPlaneXOffset, gPlaneZOffset;

// Half-height in world units of the top, front and side views; the reset sets all three back to
// 30.
float gViewportSizes[3] = {30, 30, 30};
int32_t gViewports[kEditorViews][4];
double gModelviews[kEditorViews][16];
double gProjections[kEditorViews][16];

char gTooltipString[256];
uint8_t gOriginSelection;

int32_t gMouseDownMode = kPressUndecided;
uint8_t gMouseDowning = 0;
uint8_t gDragUndoTaken = 0;
QvxPoint gLastKnownPos = {0, 0};
// -1 stands for the perspective view.
int32_t gStoredViewport = -1;
uint8_t drawSelectionRectangle = 0;
int32_t selStartx = 0, selStarty = 0;
uint8_t gTextboxSelection = 0;
QvxPoint gBeforeOriginClick = {0, 0};
uint8_t pointsHaveZBuffer = 0;

// Starts null. The reset hands it to free, so it may only ever hold null or memory from malloc.
char *gLuaOutputBuffer;

uint8_t gDrawGrid = 1;
float gGridColor[3] = {0.4f, 0.4f, 0.4f};
uint8_t gShowAuxiliaryBody = 0;
float gAuxiliaryBodyPosition[3];
float gAuxiliaryBodySize[3] = {1, 0, 1};
uint8_t gDrawPaths = 0;
float gConeLengths[8] = {1, 1, 1, 1, 1, 1, 1, 1};

Vector3 gOrigin;
OriginBox gOriginBoxes[kOriginBoxes];
uint8_t gOriginVisible = 1;
uint8_t gOriginManual = 0;

void qvx7_ResetEditorGlobals(void)
{
    gCurrentPlacementPlane = 0;
    gAutoSnapPolys = 0;
    gUpdatePoseOnIdle = 0;
    // The two arrays have the same type and dimensions, so one memcpy of the whole array restores
    // every corner.
    memcpy(gTrigPlacementPlanes, kStartPlacementPlanes, sizeof gTrigPlacementPlanes);
    gPlaneXOffset = gPlaneZOffset = 0;
    gViewportSizes[0] = gViewportSizes[1] = gViewportSizes[2] = 30.0f;
    // The views, modelviews and projections are zeroed and stay so until the next frame draws each
    // view again.
    memset(gViewports, 0, sizeof gViewports);
    memset(gModelviews, 0, sizeof gModelviews);
    memset(gProjections, 0, sizeof gProjections);
    gTooltipString[0] = '\0';
    gOriginSelection = 0;
    gMouseDownMode = kPressUndecided;
    gMouseDowning = 0;
    gDragUndoTaken = 0;
    gLastKnownPos = {0, 0};
    gStoredViewport = -1;
    drawSelectionRectangle = 0;
    selStartx = selStarty = 0;
    gTextboxSelection = 0;
    gBeforeOriginClick = {0, 0};
    pointsHaveZBuffer = 0;
    gDrawGrid = 1;
    for (float &c : gGridColor) c = 0.4f;
    gShowAuxiliaryBody = 0;
    // The body's base middle goes back to the origin and its size back to 1, 0, 1: the y size is 0
    // and x and z are 1.
    for (int a = 0; a < 3; a++) {
        gAuxiliaryBodyPosition[a] = 0;
        gAuxiliaryBodySize[a] = a == 1 ? 0.0f : 1.0f;
    }
    gDrawPaths = 0;
    for (float &l : gConeLengths) l = 1;
    gOrigin = Vector3{0, 0, 0};
    // Every box is zeroed.
    memset(gOriginBoxes, 0, sizeof gOriginBoxes);
    gOriginVisible = 1;
    gOriginManual = 0;
    // free does nothing on null, and the pointer is set to null after it, so a second reset frees
    // nothing twice.
    free(gLuaOutputBuffer);
    gLuaOutputBuffer = nullptr;
}
