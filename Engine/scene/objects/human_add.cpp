// Creating and removing placed objects.
#include <cstdlib>

#include "model/bones/bone_pose_edit.h"
#include "model/bones/bone_posing.h"
#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "physics/object_body.h"
#include "physics/vehicle.h"
#include "platform/physics/physics_kit.h"
#include "runtime/record_array.h"
#include "scene/camera_moves.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_name_index.h"
#include "scene/objects/human_ops.h"
#include "scene/script_joints.h"

// The creation values that do not depend on the model.
static void ZeroHuman(Human *o)
{
    *o = Human{};
    // Collision scale 1 on each axis and collides and modelChanged set to 1 are the only values
    // here that differ from the zeroed Human{}.
    o->collisionScale[0] = o->collisionScale[1] = o->collisionScale[2] = 1.0f;
    o->collides = 1;
    o->modelChanged = 1;
}

Human *qvx7_AddHuman(const char *modelName, uint32_t shape)
{
    Model *model = qvx7_CreateModelInstanceFromCache(modelName);
    if (!model) return nullptr;
    // The order array is given a copy of gObjectsRoom, so it grows from the same starting room as
    // gObjects, whose own call then updates gObjectsRoom; only that second call's moved flag
    // counts, since bodies point into gObjects.
    uint32_t room = gObjectsRoom;
    qvx7_MakeRoomForRecord(gObjectOrder, gNumObjects, room, "the drawing order of the objects");
    const bool moved = qvx7_MakeRoomForRecord(gObjects, gNumObjects, gObjectsRoom, "the objects");
    const uint32_t index = gNumObjects++;
    gObjectOrder[index] = index;
    Human &o = gObjects[index];
    ZeroHuman(&o);
    o.index = index;
    o.bodyShape = shape;
    o.model = o.shadowModel = o.lowDetailModel = model;
    // The model records its owner's index; SetOwnerIndex keeps it in step when objects move down.
    model->ownerObject = (int32_t)index;
    qvx7_BuildFreeHumanNameByModelSignature(&o);
    o.serial = gBiggestID++;

    Entity &entry = qvx7_AppendRootEntity(kEntityObject);
    entry.index = index;
    entry.collides = 1;
    // The new object is selected alone, and it was not chosen in the editor: no object is the
    // editor's (the array may have moved too).
    qvx7_SelectOnlyRootEntry(entry);
    selHuman = nullptr;
    qvx7_UpdateModelBoneWCs(&o);
    // The object's link to its root entry is set only after selection, because
    // qvx7_AppendRootEntity leaves the new entry's link to the caller.
    o.entity = &entry;

    // Half the model's height minus its centre's y, plus a millionth: a model of height 2 with
    // centre y 0.5 starts at y = 0.500001.
    o.position[1] = model->size[1] * 0.5f - model->centre[1] + 0.000001f;
    if (gCameraDrop) {
        const Vector3 drop = computeCameraDropPosition(&o);
        o.position[0] = drop.x, o.position[1] = drop.y, o.position[2] = drop.z;
    }
    // The body is created once the position is final, so it starts where the object stands.
    qvx7_CreateObjectBody(&o);
    // The other bodies' user data follows the array only when it moved.
    if (moved)
        for (uint32_t i = 0; i < index; i++) NewtonBodySetUserData(gObjects[i].body, &gObjects[i]);
    qvx7_PoseObjectModel(model);
    return &gObjects[index];
}

void qvx7_DisposeHuman(Human *o)
{
    // The shadow and low-detail instances are disposed only when they differ from the main model,
    // so an instance shared by all three is disposed once.
    if (o->shadowModel && o->shadowModel != o->model) qvx7_Dispose_Quorvex_Mdl(o->shadowModel);
    if (o->lowDetailModel && o->lowDetailModel != o->model) qvx7_Dispose_Quorvex_Mdl(o->lowDetailModel);
    qvx7_Dispose_Quorvex_Mdl(o->model);
    o->model = o->shadowModel = o->lowDetailModel = nullptr;
}

static void SetOwnerIndex(Human *o, uint32_t index)
{
    o->index = index;
    o->model->ownerObject = (int32_t)index;
    // Shared instances were already set through o->model; only separate ones need their own owner
    // index.
    if (o->shadowModel != o->model) o->shadowModel->ownerObject = (int32_t)index;
    if (o->lowDetailModel != o->model) o->lowDetailModel->ownerObject = (int32_t)index;
}

void qvx7_RemoveHuman(Human *o)
{
    // Groups, joints, body and root entry are cleared first, while o still points at the object
    // being removed.
    if (!o || gNumObjects == 0) return;
    qvx7_UnvehicleObject(o);
    qvx7_RemoveHumanFromAllGroups(o);
    gSelBone = nullptr;
    qvx7_DropScriptJointsOfBody(o->body);
    qvx7_DestroyObjectBody(o);
    qvx7_RemoveEntityFromGroup(&gAllEntities, qvx7_GetHumanEntityNumberInGroup(&gAllEntities, o));
    // Only a pointer into the live array is compacted; any other pointer has only had the cleanup
    // above.
    if (o >= gObjects && o < gObjects + gNumObjects) {
        const uint32_t i = (uint32_t)(o - gObjects);
        // Indices after the removed one move down: if object 2 goes, a hit person at 5 becomes 4,
        // and one at 2 is forgotten.
        if (gHitPersonIndex == (int32_t)i) gHitPersonIndex = -1;
        else if (gHitPersonIndex > (int32_t)i) gHitPersonIndex--;
        if (selHuman == o) selHuman = nullptr;
        else if (selHuman > o && selHuman < gObjects + gNumObjects) selHuman--;  // it moves down with the others
        qvx7_ForgetHumanName(o->name);
        qvx7_DisposeHuman(o);
        // Group entries are renumbered before the records shift, and only when later objects exist
        // to move.
        if (i + 1 < gNumObjects) qvx7_CloseObjectIndexGap(i);
        // Each later record moves down one slot, then its index, its models' owner index and its
        // body's user data are pointed at the new slot.
        for (uint32_t j = i; j + 1 < gNumObjects; j++) {
            gObjects[j] = gObjects[j + 1];
            SetOwnerIndex(&gObjects[j], j);
            NewtonBodySetUserData(gObjects[j].body, &gObjects[j]);
        }
        gNumObjects--;
    }
    // The drawing order is reset to 0, 1, 2, ..., so any earlier order is dropped.
    for (uint32_t k = 0; k < gNumObjects; k++) gObjectOrder[k] = k;
}
