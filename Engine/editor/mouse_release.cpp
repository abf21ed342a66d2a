// The release: the tools 1, 3, 4 and 5 act here; the tools that dragged on the press only end it.
#include "editor/mouse_release.h"

#include "editor/editor_globals.h"
#include "editor/editor_mouse.h"
#include "editor/mesh_tools.h"
#include "editor/editor_picking.h"
#include "editor/editor_views.h"
#include "editor/placement_planes.h"
#include "editor/script_tool_events.h"
#include "mesh/mesh_globals.h"
#include "model/bones/bone_pose_edit.h"
#include "render/frustum_planes.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_scalar.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"

static void qvx7_ToolRelease(const MouseRay &ray)
{
    switch (levelingTool) {
    case 0:
        if (editMode == kEditModel)
            qvx7_GetObjectBoneFromIntersection(ray.nearPoint);
        qvx7_UpdateBones();  // tells the host about the selected bone, if any
        break;
    case 1: qvx7_BuildTrianglesAt(ray); break;
    case 2:
    case 6: drawSelectionRectangle = 0; break;
    case 3: qvx7_MakeVertexAt(ray); break;
    case 4: qvx7_SplitEdgesAt(ray); break;
    case 5: qvx7_CutAt(ray); break;
    default: break;   // script tools have no built-in action
    }
}

// With act, the tool acts at the mouse when it lies over the view; without, the press only ends.
static void qvx7_EndPress(bool act)
{
    const int32_t pressPlane = qvx7_GetCurrentPlacementPlane();
    gForcedViewport = -1;
    qvx7_RecalculatePlanes();
    if (gMouseDownMode == kPressDragging && gOriginSelection) {
        qvx7_MoveTheCursor(gBeforeOriginClick.h, gBeforeOriginClick.v);
        qvx7_ShowCursor();
    }
    if (gOriginSelection) {
        gOriginSelection = 0;
    } else if (gTextboxSelection) {
        gTextboxSelection = 0;
    } else {
        const QvxPoint global = qvx7_GlobalMouse();
        if (act && qvx7_PtInRect(global, &screenRect)) {
            // What the release does, it does in the view it was let go over.
            gForcedViewport = qvx7_ViewAtPoint(global);
            qvx7_SendScriptToolPoint("mouseUp", global);
            if (levelingTool > 0)
                gSendUpdateMeshEvent = 1;
            qvx7_ToolRelease(qvx7_MouseRayAt(global));
            gForcedViewport = -1;
        } else if (levelingTool == 2 || levelingTool == 6) {
            drawSelectionRectangle = 0;
        }
    }
    qvx7_SetPlacementPlaneOffset(pressPlane, 0);
    gMouseDowning = 0;
    qvx7_KeepDragSnapshotIfMeshChanged();
    gMouseDownMode = kPressUndecided;
}

void qvx7_HandleClick(void)
{
    qvx7_EndPress(true);
}

void qvx7_DropPress(void)
{
    gHandleMouseDown = 0;
    qvx7_EndPress(false);
}
