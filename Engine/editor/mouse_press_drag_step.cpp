// The step a drag takes along its placement plane, shared by the entity, vertex and path-point tools.
#include "editor/mouse_press.h"

#include "editor/editor_globals.h"
#include "editor/placement_planes.h"

void qvx7_PlaneDragStep(int32_t plane, QvxPoint local, const std::function<bool(const float d[3])> &take)
{
    Vector3 a1, b1, a2, b2, now, before;
    qvx7_SegmentUnderLocal(local, &a1, &b1);
    if (!qvx7_DragMeetsPlacementPlane(plane, a1, b1, &now))
        return;
    qvx7_SegmentUnderLocal(gLastKnownPos, &a2, &b2);
    if (!qvx7_DragMeetsPlacementPlane(plane, a2, b2, &before)) {
        // The last place no longer meets the plane (the camera moved during the drag): the drag goes
        // on from here.
        gLastKnownPos = local;
        return;
    }
    float d[3];
    d[0] = now.x - before.x;
    d[1] = now.y - before.y;
    d[2] = now.z - before.z;
    // Along the plane only: its own axis stays, whatever rounding the two meetings carry.
    d[qvx7_PlacementPlaneAxis(plane)] = 0;
    if (take(d))
        gLastKnownPos = local;
}
