// The mouse handlers' shared helpers over the picking conversions and the placement planes.
#include "editor/editor_mouse.h"

#include <cstdlib>

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "editor/editor_views.h"
#include "editor/placement_planes.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_undo.h"
#include "render/frustum_planes.h"
#include "render/render_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_scalar.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"

QvxPoint qvx7_GlobalMouse(void)
{
    QvxPoint p;
    qvx7_GetGlobalMouse(&p);
    return p;
}

// local starts as a copy of the global point and is converted in place. Depth 0 gives the
// near-plane point and depth 1 the far-plane point, both from the global coordinates.
MouseRay qvx7_MouseRayAt(QvxPoint global)
{
    MouseRay ray;
    ray.global = global;
    ray.local = global;
    qvx7_CustomGlobalToLocal(&ray.local);
    ray.nearPoint = qvx7_Get3DPointFromScreenCoord(global.h, global.v, 0, true);
    ray.farPoint = qvx7_Get3DPointFromScreenCoord(global.h, global.v, 1, true);
    return ray;
}

// Unlike qvx7_MouseRayAt, this passes false and takes window-local coordinates.
void qvx7_SegmentUnderLocal(QvxPoint local, Vector3 *nearPoint, Vector3 *farPoint)
{
    *nearPoint = qvx7_Get3DPointFromScreenCoord(local.h, local.v, 0, false);
    *farPoint = qvx7_Get3DPointFromScreenCoord(local.h, local.v, 1, false);
}

void qvx7_SnapshotBeforeDragEdit(void)
{
    // Later calls in the same press return here, so a press takes at most one snapshot.
    if (gDragUndoTaken)
        return;
    qvx7_TakeUndoBeforeAction();
    gDragUndoTaken = 1;
}

void qvx7_KeepDragSnapshotIfMeshChanged(void)
{
    if (gDragUndoTaken)
        qvx7_KeepUndoIfMeshChanged();
    // The flag is cleared whether or not a snapshot was kept, so the next press can take its own.
    gDragUndoTaken = 0;
}

bool qvx7_AnyVertexSelected(void)
{
    // The scan stops at the first selected vertex; with no vertices it gives false.
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].selected)
            return true;
    return false;
}

int qvx7_PlacementPlaneAxis(int32_t plane)
{
    // For example, plane 1 gives axis 2 (z), and any value other than 0 or 1 gives axis 0 (x).
    return plane == 0 ? 1 : plane == 1 ? 2 : 0;
}

bool qvx7_InPickBox(Vector3 p, QvxPoint local)
{
    // Integer halving: a point size of 7 gives 3, so the box spans the mouse pixel plus 3 on each
    // side.
    const int32_t half = qvx7_SaturateToInt32(gPointSize) / 2;
    int32_t sx, sy;
    qvx7_GetScreenCoordFrom3DPoint(p.x, p.y, p.z, &sx, &sy);
    return abs(sx - local.h) <= half && abs(sy - local.v) <= half;
}

bool qvx7_SkippedOutsideView(Vector3 p)
{
    // In a 2D view this is always false, so no point is passed over.
    return qvx7_EventView(gViewUnderMouse) == kViewPerspective && qvx7_CheckVertexWithPlanes(p.x, p.y, p.z);
}
