// The editor's keyboard commands of a game-loop pass: placement plane, deleting, nudging vertices or
// the selected entities, turning and walking the selection, the clipping boxes and the view under the
// mouse.
#include "editor/editor_keys.h"

#include "editor/editor_globals.h"
#include "editor/editor_views.h"
#include "editor/entity_delete.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_grid.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_transforms.h"
#include "mesh/mesh_undo.h"
#include "physics/entity_matrix.h"
#include "physics/object_body.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_angles.h"
#include "scene/camera_moves.h"
#include "scene/groups/group_transforms.h"
#include "scene/scene_globals.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell_globals.h"

enum {
    kKeyTab = 307, kKeyShift = 310, kKeyOption = 315, kKeyDelete = 340, kKeyEnter = 461,
    kKeyLeft = 331, kKeyUp = 332, kKeyRight = 333, kKeyDown = 334, kKeypad4 = 350, kKeypad5 = 351, kKeypad6 = 352, kKeypad7 = 353, kKeypad8 = 354, kKeypad9 = 355,
    kKeyW = 'w', kKeyS = 's', kKeyA = 'a', kKeyD = 'd', kKeyR = 'r', kKeyF = 'f',
};

// The keypad pairs that nudge along x, y and z: plus key, minus key.
static const int kNudgeKeys[3][2] = {{kKeypad7, kKeypad4}, {kKeypad8, kKeypad5}, {kKeypad9, kKeypad6}};

// The step of the camera keys, and the step of a nudge: Shift wins over Option.
static float qvx7_CameraStep(void)
{
    return qvx7_IsKeyDown(kKeyShift) ? 2.0f : qvx7_IsKeyDown(kKeyOption) ? 0.02f : 0.2f;
}

static float qvx7_NudgeStep(void)
{
    return qvx7_IsKeyDown(kKeyShift) ? 1.0f : qvx7_IsKeyDown(kKeyOption) ? 0.01f : 0.1f;
}

// Keypad nudges of the selected vertices: one undo snapshot per held run of nudges, and a snap to
// the grid when a nudge key is let go. The two keys of an axis held together cancel out exactly (a
// step there and a step back would leave the last bits of the place changed).
static void qvx7_NudgeVertices(float nudge)
{
    gMovedVerticesCheck = 0;
    bool released = false;
    for (int axis = 0; axis < 3; axis++) {
        const bool up = qvx7_IsKeyDown(kNudgeKeys[axis][0]), down = qvx7_IsKeyDown(kNudgeKeys[axis][1]);
        if (up || down) {
            const float d = up == down ? 0.0f : up ? nudge : -nudge;
            qvx7_MoveVertices(axis == 0 ? d : 0, axis == 1 ? d : 0, axis == 2 ? d : 0);
        }
        for (int sign = 0; sign < 2; sign++)
            released = released || qvx7_IsKeyReleased(kNudgeKeys[axis][sign]);
    }
    if (released && gAutoSnapPolys)
        qvx7_AlignVertices(gSnapSize);
    if (!gMovedVerticesCheck)
        qvx7_EndMoveRun();
}

// Keypad nudges of the selected entities of the root group, without a mesh tool.
static void qvx7_NudgeEntities(float nudge)
{
    for (int axis = 0; axis < 3; axis++)
        for (int sign = 0; sign < 2; sign++) {
            if (!qvx7_IsKeyDown(kNudgeKeys[axis][sign]))
                continue;
            float d[3] = {0, 0, 0};
            d[axis] = sign == 0 ? nudge : -nudge;
            qvx7_MoveGroupEntities(&gAllEntities, d[0], d[1], d[2], true);
            gSendUpdateEntityEvent = 1;
        }
}

// Left and right turn the selected entities about y by 5 degrees; up and down walk the selected
// object forward and back by the nudge.
static void qvx7_TurnAndWalkSelection(float nudge)
{
    for (int k : {kKeyLeft, kKeyRight}) {
        if (!qvx7_IsKeyDown(k))
            continue;
        qvx7_RotateEntities(&gAllEntities, 0, k == kKeyLeft ? 5.0f : -5.0f, 0, true);
        gSendUpdateEntityEvent = 1;
    }
    for (int k : {kKeyUp, kKeyDown}) {
        if (!selHuman || !qvx7_IsKeyDown(k))
            continue;
        const uint8_t walk = gAlwaysWalk;
        gAlwaysWalk = 1;
        qvx7_GoForward(selHuman, k == kKeyUp ? nudge : -nudge);
        qvx7_SetEntityMatrixFromAnglesAndPos(selHuman->entity);   // the body goes along: it places the object
        gAlwaysWalk = walk;
        gSendUpdateEntityEvent = 1;
    }
}

// The camera's x and z axes.
static void qvx7_CameraAxes(Vector3 *xAxis, Vector3 *zAxis)
{
    float rotation[16];
    qvx7_CameraRotationMatrix(rotation);
    *xAxis = {rotation[0], rotation[1], rotation[2]};
    *zAxis = {rotation[8], rotation[9], rotation[10]};
}

// Forward and side steps of a view: along the camera's z and x axes in the perspective view, fixed
// directions in the top, front and side views.
static void qvx7_ViewSteps(int view, float s, Vector3 *forward, Vector3 *side)
{
    switch (view) {
    case 0: {
        Vector3 x, z;
        qvx7_CameraAxes(&x, &z);
        *forward = {s * z.x, s * z.y, s * z.z};
        *side = {s * x.x, s * x.y, s * x.z};
        break;
    }
    case 1: *forward = {0, 0, -s}; *side = {-s, 0, 0}; break;
    case 2: *forward = {0, s, 0}; *side = {-s, 0, 0}; break;
    default: *forward = {0, s, 0}; *side = {0, 0, -s}; break;
    }
}

// A step that would carry the camera or a 2D view's centre beyond the world's reach is not taken, as
// the camera's setter refuses such a place.
static void qvx7_MoveView(int view, Vector3 by, float sign)
{
    const Vector3 &p = gPlayerPos[view];
    const Vector3 to = {p.x + sign * by.x, p.y + sign * by.y, p.z + sign * by.z};
    if (!qvx7_CameraTakesPlace(to.x, to.y, to.z))
        return;
    gPlayerPos[view] = to;
    gSendUpdateEntityEvent = 1;
}

// The isometric box grows or shrinks by s on every side; zooming in stops before its width or height
// would reach 0. The projection is reloaded over the new box and kept as the 3D projection.
static void qvx7_ZoomIsometric(float s)
{
    float width = gIsoSizes[1] - gIsoSizes[0], height = gIsoSizes[3] - gIsoSizes[2];
    if (s > 0 && (width - 2 * s <= 0 || height - 2 * s <= 0))
        return;
    gIsoSizes[0] += s;
    gIsoSizes[2] += s;
    gIsoSizes[1] -= s;
    gIsoSizes[3] -= s;
    const float l = gIsoSizes[0], r = gIsoSizes[1], b = gIsoSizes[2], t = gIsoSizes[3];
    const float nearPlane = -1000, farPlane = 1000;
    const float ortho[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b), 0, 0,
                             0, 0, -2 / (farPlane - nearPlane), 0,
                             -(r + l) / (r - l), -(t + b) / (t - b), -(farPlane + nearPlane) / (farPlane - nearPlane), 1};
    for (int k = 0; k < 16; k++)
        gMatrix_3D[k] = ortho[k];
    qvx7_Set3DProjectionMatrix();
}

// w, s, a, d move the view under the mouse (w and s zoom the isometric perspective view); r and f raise and lower the camera in the perspective
// view and zoom a 2D view once per press.
static void qvx7_ViewKeys(float s)
{
    int view = gViewUnderMouse;
    if (view < 0 || view > 3)
        return;
    bool isometric = view == 0 && gIsometricView;
    if (isometric && qvx7_IsKeyDown(kKeyW))
        qvx7_ZoomIsometric(s);
    if (isometric && qvx7_IsKeyDown(kKeyS))
        qvx7_ZoomIsometric(-s);
    Vector3 forward, side;
    qvx7_ViewSteps(view, s, &forward, &side);
    if (!isometric && qvx7_IsKeyDown(kKeyW))
        qvx7_MoveView(view, forward, 1);
    if (!isometric && qvx7_IsKeyDown(kKeyS))
        qvx7_MoveView(view, forward, -1);
    if (qvx7_IsKeyDown(kKeyA))
        qvx7_MoveView(view, side, 1);
    if (qvx7_IsKeyDown(kKeyD))
        qvx7_MoveView(view, side, -1);
    if (view == 0) {
        if (qvx7_IsKeyDown(kKeyR))
            qvx7_MoveView(0, {0, s, 0}, 1);
        if (qvx7_IsKeyDown(kKeyF))
            qvx7_MoveView(0, {0, s, 0}, -1);
    } else {
        if (qvx7_IsKeyDownNow(kKeyR))
            qvx7_ZoomStepFromKey(-3);
        if (qvx7_IsKeyDownNow(kKeyF))
            qvx7_ZoomStepFromKey(3);
    }
}

// The keys that change the level, the selection or the placement plane.
static void qvx7_EditKeys(void)
{
    if (qvx7_IsKeyDownNow(kKeyTab))
        gCurrentPlacementPlane = (gCurrentPlacementPlane + 1) % 3;
    if (qvx7_IsKeyDownNow(kKeyDelete) && levelingTool > 0) {
        qvx7_TakeUndoBeforeAction();
        qvx7_DeleteVertices(false);
        if (qvx7_KeepUndoIfMeshChanged())
            gSendUpdateMeshEvent = 1;
    }
    if (qvx7_IsKeyDownNow(kKeyDelete) && levelingTool < 1)
        qvx7_DeleteSelectedEntities();
    if (levelingTool > 0)
        qvx7_NudgeVertices(qvx7_NudgeStep());
    else
        qvx7_NudgeEntities(qvx7_NudgeStep());
    qvx7_TurnAndWalkSelection(qvx7_NudgeStep());
}

void qvx7_ApplyEditorKeys(void)
{
    // A press under way works on what it found, in the plane it began in, and its drag is the undo
    // step until the release: the editing keys wait until then (a key still held after it acts
    // anew, a nudge as a run of its own). The view keys go on acting.
    if (gHandleMouseDown)
        gMovedVertices = 0;
    else
        qvx7_EditKeys();
    if (qvx7_IsKeyDownNow(kKeyEnter))
        gShowClippingBoxes = !gShowClippingBoxes;
    qvx7_ViewKeys(qvx7_CameraStep());
}
