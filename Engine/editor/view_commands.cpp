// Editor commands of the mesh tool, the grid, the views and the placement planes.
#include "editor/view_commands.h"

#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "editor/editor_views.h"
#include "editor/placement_planes.h"
#include "mesh/mesh_globals.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/result_string.h"

void qvx7_SetMeshTool_i(int32_t tool)
{
    levelingTool = tool;
    if (tool > kToolEntity)
        gSendUpdateMeshEvent = 1;
}

void qvx7_SetMeshAutoAligning_b(bool on)
{
    gAutoSnapPolys = on;
}

void qvx7_SetMeshAlignmentSize_f(float step)
{
    gSnapSize = step;
}

// The pixel projection covers a quarter of the drawable with four views, so it is built again. The
// frame leaves the scissor on the perspective quadrant while four views are on; without them the next
// frame's clear must reach the whole window again.
void qvx7_SetFourViews_b(bool on)
{
    gFourViews = on;
    if (!on)
        glDisable(GL_SCISSOR_TEST);
    ReSizeGLScene(screenRect);
}

// Refused whole when a half-height is outside the range a 2D view may show.
void qvx7_Set2DViewScales_3f(float top, float front, float side)
{
    if (!qvx7_2DViewScaleUsable(top) || !qvx7_2DViewScaleUsable(front) || !qvx7_2DViewScaleUsable(side))
        return;
    gViewportSizes[0] = top;
    gViewportSizes[1] = front;
    gViewportSizes[2] = side;
}

char *qvx7_Get2DViewScales__3f(void)
{
    return qvx7_NewResultString("%f,%f,%f", gViewportSizes[0], gViewportSizes[1], gViewportSizes[2]);
}

// A negative number would leave the current plane outside the three planes that every pick indexes.
// An offset beyond the world's reach is refused with the plane: nothing placed on it could be kept.
void qvx7_SetPlaneInfo_if(int32_t plane, float offset)
{
    if (plane < 0 || !qvx7_CoordinateWithinReach(offset))
        return;
    gCurrentPlacementPlane = plane % kPlacementPlanes;
    qvx7_SetPlacementPlaneOffset(gCurrentPlacementPlane, offset);
}

char *qvx7_GetPlaneInfo__if(void)
{
    const int32_t plane = gCurrentPlacementPlane;
    if (plane < 0 || plane >= kPlacementPlanes)
        return qvx7_NewResultString("%s", "");
    return qvx7_NewResultString("%d,%f", plane, qvx7_PlacementPlaneOffset(plane));
}

// The program draws only into its game window: there is no other window to choose or copy to.
void qvx7_SetDrawingWindow_s(const char *) {}
void qvx7_CopyGLToRevWindow_4i(int32_t, int32_t, int32_t, int32_t) {}
