// The entity tool's press: in level editing it picks and drags entities on the placement plane, in
// model editing it picks a bone joint and turns the bone with drags in a 2D view.
#include "editor/mouse_press.h"

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "editor/editor_views.h"
#include "editor/placement_planes.h"
#include "model/bones/bone_pose_edit.h"
#include "model/human.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/keyboard.h"
#include "scene/groups/group_pick.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/scene_globals.h"

enum { kKeyShift = 310 };

// Where the segments under the mouse and under the last drag position meet the plane; false when
// either misses it.
static bool qvx7_DragOnPlane(int32_t plane, QvxPoint local, Vector3 *now, Vector3 *before)
{
    Vector3 a1, b1, a2, b2;
    qvx7_SegmentUnderLocal(local, &a1, &b1);
    qvx7_SegmentUnderLocal(gLastKnownPos, &a2, &b2);
    return qvx7_DragMeetsPlacementPlane(plane, a1, b1, now) &&
           qvx7_DragMeetsPlacementPlane(plane, a2, b2, before);
}

static void qvx7_LevelEntityPass(const MouseRay &ray)
{
    if (gMouseDownMode == kPressUndecided) {
        Entity *e = qvx7_GetGroupEntityFromLineIntersection(&gAllEntities, ray.nearPoint, ray.farPoint);
        if (e) {
            if (qvx7_IsKeyDown(kKeyShift)) {
                e->selected = !e->selected;
                qvx7_ForgetRootSelection();
            } else if (!e->selected) {
                qvx7_SelectGroupEntities(&gAllEntities, false);
                qvx7_SelectOnlyRootEntry(*e);
            }
            gMouseDownMode = kPressDragging;
            gLastKnownPos = ray.local;
            // The drag meets the plane through the picked entity, as a vertex drag meets the one
            // through its vertex: the entity keeps under the mouse, and where it is seen nearly
            // edge-on the meeting is drawn back towards the eye instead of thrown far along it.
            const int32_t plane = qvx7_GetCurrentPlacementPlane();
            const int axis = qvx7_PlacementPlaneAxis(plane);
            qvx7_SetPlacementPlaneOffset(plane, 0.5f * (e->boxMin[axis] + e->boxMax[axis]));
        } else {
            qvx7_SelectGroupEntities(&gAllEntities, false);
        }
        qvx7_TakeSelectedObjectFromRoot();
        gSendUpdateEntityEvent = 1;
    }
    if (gMouseDownMode != kPressDragging)
        return;
    qvx7_PlaneDragStep(qvx7_GetCurrentPlacementPlane(), ray.local, [](const float d[3]) {
        return qvx7_MoveGroupEntities(&gAllEntities, d[0], d[1], d[2], true);
    });
    gMouseDowning = 1;
}

static void qvx7_ModelBonePass(const MouseRay &ray)
{
    if (gMouseDownMode == kPressUndecided) {
        Human *object = qvx7_GetObjectBoneFromIntersection(ray.nearPoint);
        gHitPersonIndex = object ? (int32_t)object->index : -1;
        if (object) {
            qvx7_SelectGroupEntities(&gAllEntities, false);
            if (object->entity)
                qvx7_SelectOnlyRootEntry(*object->entity);
            qvx7_TakeSelectedObjectFromRoot();
            gMouseDownMode = kPressDragging;
            gLastKnownPos = ray.local;
            gStoredViewport = qvx7_EventView(gViewUnderMouse) - 1;
        }
    }
    // A bone picked in the perspective view is selected but not turned.
    if (gMouseDownMode != kPressDragging || gStoredViewport == -1)
        return;
    Vector3 now, before;
    if (qvx7_DragOnPlane(gStoredViewport, ray.local, &now, &before)) {
        // Pixels taken as degrees, about the axis the 2D view looks along.
        const float d = (float)((ray.local.h - gLastKnownPos.h) + (ray.local.v - gLastKnownPos.v));
        qvx7_HandleBoneTransforms(gStoredViewport == 2 ? d : 0, gStoredViewport == 0 ? d : 0,
                                  gStoredViewport == 1 ? d : 0, 0, 0, 0);
    }
    gLastKnownPos = ray.local;
    gMouseDowning = 1;
}

void qvx7_EntityToolPass(const MouseRay &ray)
{
    if (editMode == kEditLevel)
        qvx7_LevelEntityPass(ray);
    else if (editMode == kEditModel)
        qvx7_ModelBonePass(ray);
}
