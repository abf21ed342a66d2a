// The 3D controller's boxes, grab test and drag step.
#include "editor/origin_controller.h"

#include <cmath>
#include <cstring>

#include "editor/editor_globals.h"
#include "editor/editor_mouse.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_select.h"
#include "mesh/mesh_transforms.h"
#include "model/bones/bone_edit.h"
#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_rest.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "runtime/app_globals.h"
#include "runtime/c_locale.h"
#include "runtime/host_events.h"
#include "runtime/shell/keyboard.h"
#include "scene/groups/group_transforms.h"
#include "scene/scene_globals.h"

namespace {

// Controller sizes in world units: a shaft box spans -0.015 to 0.015 along its axis with
// half-width 0.00125, and each end box reaches from 0.015 out to 0.02 with half-width 0.002. These
// are the sizes the drawing code uses, so each pick box covers the part drawn.
const float kShaftHalf = 0.015f, kShaftRadius = 0.00125f, kEndReach = 0.02f, kEndRadius = 0.002f;
// One pixel of horizontal offset turns 0.5 degrees or moves 0.05 units, so dx = 10 turns 5 degrees
// or moves 0.5 units.
const float kDegreesPerPixel = 0.5f, kUnitsPerPixel = 0.05f;

// Box of axis a with the given extent along it and half-width across it.
OriginBox AxisBox(int axis, float from, float to, float across)
{
    // Copied into an array so that the axis index can pick the component.
    const float o[3] = {gOrigin.x, gOrigin.y, gOrigin.z};
    OriginBox box;
    // The chosen axis gets [from, to] and the other two get [-across, across]. For example, axis 0
    // with 0.015, 0.02, 0.002 spans x from origin.x+0.015 to origin.x+0.02, and y and z ±0.002
    // about the origin.
    for (int a = 0; a < 3; a++) {
        box.min[a] = o[a] + (a == axis ? from : -across);
        box.max[a] = o[a] + (a == axis ? to : across);
    }
    return box;
}

float DistanceSquared(Vector3 a, Vector3 b)
{
    const float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
    return dx * dx + dy * dy + dz * dz;
}

}  // namespace

// Boxes sit three per axis at index 3*axis + part, where part 0 is the shaft, 1 the negative end
// and 2 the positive end. They hold absolute coordinates, so they go stale when gOrigin moves;
// qvx7_DrawOriginStuff rebuilds them after placing it.
void qvx7_Calculate3DOriginData(void)
{
    for (int axis = 0; axis < 3; axis++) {
        OriginBox *boxes = &gOriginBoxes[3 * axis];
        boxes[0] = AxisBox(axis, -kShaftHalf, kShaftHalf, kShaftRadius);
        boxes[1] = AxisBox(axis, -kEndReach, -kShaftHalf, kEndRadius);
        boxes[2] = AxisBox(axis, kShaftHalf, kEndReach, kEndRadius);
    }
}

uint8_t qvx7_Handle3DOriginCollision(Vector3 near, Vector3 far, Vector3 *out)
{
    // A hidden controller grabs nothing and leaves gOriginSelection as it was.
    if (!gOriginVisible)
        return 0;
    // The shared vecDistance is borrowed as the running nearest distance and put back before
    // returning, so callers see it unchanged.
    const float savedDistance = vecDistance;
    vecDistance = 65535;
    uint8_t hit = 0;
    // Ids run from 1, leaving 0 for nothing grabbed; id n reads box n-1.
    for (int id = 1; id <= kOriginBoxes; id++) {
        const OriginBox &b = gOriginBoxes[id - 1];
        const float box[6] = {b.min[0], b.min[1], b.min[2], b.max[0], b.max[1], b.max[2]};
        Vector3 entry;
        if (!qvx7_Collide_linesegment_boundingbox(box, near, far, &entry))
            continue;
        // Any crossing counts as a hit, even when it is not the nearest.
        hit = 1;
        const float distance = sqrtf(DistanceSquared(entry, near));
        // The strict comparison keeps the lower id when two entry points are equally near.
        if (distance < vecDistance) {
            vecDistance = distance;
            gOriginSelection = (uint8_t)id;
            if (out)
                *out = entry;
        }
    }
    vecDistance = savedDistance;
    return hit;
}

// The level's vertex selection follows the drag; a single selected bone joint turns its whole
// sub-skeleton about itself (or, with Shift, only its level bone's rest orientation). A step that
// may change anything first makes sure that the drag has its undo snapshot.
static void DragVertices(Vector3 turn, Vector3 move, bool changes)
{
    // The snapshot is taken before the first change, so undo brings back the mesh as it was before
    // the drag.
    if (changes)
        qvx7_SnapshotBeforeDragEdit();
    // Taken before the move. A step either moves or turns, never both, so the turn is about the
    // selection's current centre.
    const Vector3 centre = qvx7_GetMeshCentroid();
    qvx7_MoveVerticesWithoutUndo(move.x, move.y, move.z);
    const uint32_t single = qvx7_SingleVertexSelected();
    // With no single selected vertex, or one that is not a bone joint, the whole selection turns
    // about its centre.
    if (single == kNoIndex || !gVertices[single].isBoneJoint) {
        qvx7_RotateVertices(turn.x, turn.y, turn.z, centre.x, centre.y, centre.z);
        return;
    }
    BoneCode code;
    memcpy(code, gVertices[single].boneCode, sizeof code);
    // Terminated after the fourth character so the code can be used as a string.
    code[4] = '\0';
    if (qvx7_IsKeyDown(kShiftKey)) {
        qvx7_HandleBoneTransforms2(code, turn.x, turn.y, turn.z);
    } else {
        // The centre was taken while only the joint was selected, so the sub-skeleton turns about
        // the joint.
        qvx7_SelectOfBoneAndSubBones(code);
        qvx7_RotateVertices(turn.x, turn.y, turn.z, centre.x, centre.y, centre.z);
    }
    // The selection goes back to the joint alone, so the next step finds it as the single
    // selection again.
    for (uint32_t v = 0; v < gNumVertices; v++)
        gVertices[v].selected = 0;
    gVertices[single].selected = 1;
}

void qvx7_Handle3DOriginDrag(int32_t dx, int32_t dy)
{
    // Zero or an out-of-range id means nothing is grabbed.
    if (gOriginSelection < 1 || gOriginSelection > kOriginBoxes)
        return;
    // Example: id 5 gives axis (4/3) = 1 and part 4%3 = 1, which is not a shaft, so the step moves
    // along y; id 7 is the z shaft and turns.
    const int axis = (gOriginSelection - 1) / 3;
    const bool shaft = (gOriginSelection - 1) % 3 == 0;
    float turn[3] = {0, 0, 0}, move[3] = {0, 0, 0};
    (shaft ? turn : move)[axis] = (shaft ? kDegreesPerPixel : kUnitsPerPixel) * (float)dx;
    // Only the horizontal offset moves anything; a manual drag moves nothing and tells the host both.
    if (gOriginManual) {
        char text[48];
        qvx7_FormatC(text, sizeof text, "%d,%d,%d", gOriginSelection, dx, dy);
        qvx7_SendEventToStack("controldrag", text);
        return;
    }
    // Vectors built from the arrays that the axis index filled.
    const Vector3 r = {turn[0], turn[1], turn[2]}, t = {move[0], move[1], move[2]};
    if (editMode == kEditLevel) {
        if (levelingTool == 0) {
            qvx7_MoveGroupEntities(&gAllEntities, t.x, t.y, t.z, true);
            qvx7_RotateEntities(&gAllEntities, r.x, r.y, r.z, true);
        } else {
            // The snapshot flag is true only for a step that moves the cursor with vertices
            // selected, so an idle step takes no snapshot.
            DragVertices(r, t, dx != 0 && qvx7_AnyVertexSelected());
        }
    } else if (editMode == kEditModel) {
        // In model mode the turn and the move both go to the bone transforms.
        qvx7_HandleBoneTransforms(r.x, r.y, r.z, t.x, t.y, t.z);
    }
}
