// setObjectInfo and getObjectInfo: placement, naming, models, animation and drawing switches of a
// placed object; the physics keys are in object_physics_info.cpp.
#include "app/script/object_info.h"

#include <cmath>
#include <cstring>
#include <string>

#include "app/script/exact_hit_info.h"
#include "app/script/script_make.h"
#include "model/animation/animation_player.h"
#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "physics/entity_matrix.h"
#include "physics/object_body.h"
#include "physics/vehicle.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_angles.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_ops.h"
#include "scene/objects/object_size.h"

enum {
    kKeyPosition = 17, kKeyRotation = 18, kKeyName = 19, kKeySize = 35, kKeyAnimation = 45, kKeyMatrix = 47,
    kKeyHud = 55, kKeyTiled = 83, kKeyCastShadow = 84, kKeyReceiveShadow = 85, kKeyFaceCameraX = 86,
    kKeyFaceCameraY = 87, kKeyFaceCameraZ = 88, kKeyBounds = 101, kKeyHit = 103, kKeyRootMotion = 112, kKeyLowDetailModel = 115,
    kKeyModel = 119,
};

float qvx7_ScriptAngle(lua_State *L, int k)
{
    return qvx7_HeldAngle(qvx7_ArgFloat(L, k));
}

static uint8_t *FaceCameraFlag(Human *o, int key)
{
    Model *m = o->model;
    return key == kKeyFaceCameraX ? &m->faceCameraKeepX : key == kKeyFaceCameraY ? &m->faceCameraKeepY : &m->faceCameraKeepZ;
}

// The model file name relative to the models folder: the folder and the name, less routePath and
// "Data/WTF/" when the text begins with them.
static std::string ModelFileName(const Model *m)
{
    const std::string text = std::string(m->folder) + m->name;
    const std::string prefix = std::string(routePath) + "Data/WTF/";
    if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) return text.substr(prefix.size());
    return text;
}

/*
==============================================================================
Setter
==============================================================================
*/

static void SetSize(Human *o, lua_State *L)
{
    float s[3];
    for (int a = 0; a < 3; a++) {
        s[a] = qvx7_ScaleOfPercent(qvx7_ArgFloat(L, 3 + a));
        if (!qvx7_Taken(L, s[a] > 0 && std::isfinite(s[a]))) s[a] = o->model->scale[a];
    }
    // The size it has already: the shape is not remade, so a resting body stays asleep.
    if (memcmp(s, o->model->scale, sizeof s) == 0 || !qvx7_Taken(L, qvx7_ObjectBodyTakesScale(o, s))) return;
    auto scale = [o, &s](Model *m) {
        qvx7_ScaleModelTo(o, m, s[0] / m->scale[0], s[1] / m->scale[1], s[2] / m->scale[2], false);
        memcpy(m->scale, s, sizeof s);
    };
    scale(o->model);
    if (o->shadowModel != o->model) scale(o->shadowModel);
    if (o->lowDetailModel != o->model) scale(o->lowDetailModel);
    qvx7_RedoObjectCollision(o);
    gSendUpdateEntityEvent = 1;
}

static void SetAnimation(Human *o, lua_State *L)
{
    Model *m = o->model;
    const char *name = qvx7_ArgText(L, 3);
    const bool flag = qvx7_ArgFlag(L, 5);
    if (qvx7_EqualStringIgnoreCase(name, "STOP")) {
        qvx7_StopModelTimelines(m);
        if (flag) qvx7_RestModelBones(m);
    } else {
        const int32_t offset = qvx7_SaturateToInt32(1000.0 * qvx7_ArgNumber(L, 4));
        Animation *found = nullptr;
        for (uint32_t i = 0; !found && i < m->numAnimations; i++)
            if (strcmp(m->animations[i].name, name) == 0) found = &m->animations[i];
        for (uint32_t i = 0; !found && i < gNumGlobalAnimations; i++)
            if (strcmp(gGlobalAnimations[i].name, name) == 0) found = &gGlobalAnimations[i];
        if (found) {
            found->loop = flag;
            qvx7_ScanAnimationForBoneTimelines(m, found, offset);
        }
    }
    qvx7_UpdateModelBones(m, gCurrentTime);
}

// Keys 84 and 115: the shadow or low-detail instance becomes the model of that name (named as
// `make` names one), scaled like the main model; the main model itself when that is its name or
// when nothing loads, which the console says (the call is refused then: the model kept is not the
// one named).
static void SetSecondModel(lua_State *L, Human *o, Model *&slot, const char *given)
{
    const std::string file = qvx7_ModelFileName(given);
    const char *name = file.c_str();
    if (qvx7_EqualString(slot->name, name)) return;
    if (slot != o->model) qvx7_Dispose_Quorvex_Mdl(slot);
    slot = o->model;
    if (qvx7_EqualString(o->model->name, name)) return;
    Model *m = qvx7_CreateModelInstanceFromCache(name);
    if (!m) {
        qvx7_ErrorFileNotFound(name);
        qvx7_Taken(L, false);
        return;
    }
    const float *s = o->model->scale;
    qvx7_ScaleModelTo(o, m, s[0], s[1], s[2], false);
    memcpy(m->scale, s, sizeof m->scale);
    m->ownerObject = (int32_t)o->index;
    slot = m;
}

static void SetModel(Human *o, const char *name)
{
    if (!name[0] || qvx7_EqualString(o->model->name, name)) return;
    Model *m = qvx7_CreateModelInstanceFromCache(name);
    if (!m) return;
    // The tyres hang on the old model's bones: the vehicle is rebuilt on the new one.
    const bool vehicle = o->vehicle != nullptr;
    qvx7_UnvehicleObject(o);
    if (o->lowDetailModel == o->model) o->lowDetailModel = m;
    if (o->shadowModel == o->model) o->shadowModel = m;
    qvx7_Dispose_Quorvex_Mdl(o->model);
    o->model = m;
    o->modelChanged = 1;
    m->ownerObject = (int32_t)o->index;
    qvx7_ForgetPoseInputs(m);  // the new instance is posed by its first reader or frame
    qvx7_RedoObjectCollision(o);
    if (vehicle) qvx7_TurnObjectIntoVehicle(o);
}

static void SetMatrix(Human *o, lua_State *L)
{
    float given[16], bodyMatrix[16];
    for (int i = 0; i < 16; i++) given[i] = qvx7_ArgFloat(L, 3 + i);
    qvx7_ConvertGlToNewtonMatrix(given, bodyMatrix);
    qvx7_SetObjectBodyMatrix(o, bodyMatrix);
    qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
}

int l_setObjectInfo(lua_State *L)
{
    Human *o = qvx7_Found(L, qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 1)));
    if (!o) return 0;
    const int key = qvx7_ArgInt(L, 2);
    if (key != kKeyPosition) qvx7_SettlePoses();
    const ObjectBodyState before = qvx7_ObjectBodyStateOf(o);
    // The place or turn the object has already is not written again: the matrix made from the angles
    // can differ from the one a resting body lies in by a last bit, which would move and wake it.
    switch (key) {
    case kKeyPosition: {
        float position[3];
        if (!qvx7_ArgFiniteFloats(L, 3, position, 3) || memcmp(position, o->position, sizeof position) == 0 ||
            !qvx7_Taken(L, qvx7_ObjectBodyTakesPosition(o, position)))
            break;
        memcpy(o->position, position, sizeof position);
        qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
        qvx7_PoseObjectModelLater(o->model);
        break;
    }
    case kKeyRotation: {
        float rotation[3];
        for (int a = 0; a < 3; a++) rotation[a] = qvx7_ScriptAngle(L, 3 + a);
        if (memcmp(rotation, o->rotation, sizeof rotation) == 0) break;
        memcpy(o->rotation, rotation, sizeof rotation);
        qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
        break;
    }
    case kKeyName:
        if (lua_isstring(L, 3))
            if (const char *name = qvx7_ArgName(L, 3)) qvx7_Taken(L, qvx7_RenameHuman(o, name));
        break;
    case kKeySize: SetSize(o, L); break;
    case kKeyAnimation: SetAnimation(o, L); break;
    case kKeyMatrix: SetMatrix(o, L); break;
    case kKeyHud: o->hud = qvx7_ArgFlag(L, 3); break;
    case kKeyTiled:
        o->tiled = qvx7_ArgFlag(L, 3);
        // A tiled object's matrix steps after the camera; untiled, it stands where its body is again.
        qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
        qvx7_ForgetPoseInputs(o->model);
        break;
    case kKeyReceiveShadow: o->receivesShadow = qvx7_ArgFlag(L, 3); break;
    case kKeyRootMotion: o->rootMotion = qvx7_ArgFlag(L, 3); break;
    case kKeyFaceCameraX:
    case kKeyFaceCameraY:
    case kKeyFaceCameraZ:
        *FaceCameraFlag(o, key) = qvx7_ArgFlag(L, 3);
        qvx7_ForgetPoseInputs(o->model);
        break;
    case kKeyCastShadow:
        o->castsShadow = qvx7_ArgFlag(L, 3);
        if (lua_isstring(L, 4)) SetSecondModel(L, o, o->shadowModel, lua_tostring(L, 4));
        qvx7_ForgetPoseInputs(o->model);  // the main pose is shared with another instance now
        break;
    case kKeyLowDetailModel:
        if (!lua_isstring(L, 3) || !lua_tostring(L, 3)[0]) {
            if (o->lowDetailModel != o->model) qvx7_Dispose_Quorvex_Mdl(o->lowDetailModel);
            o->lowDetailModel = o->model;
        } else {
            SetSecondModel(L, o, o->lowDetailModel, lua_tostring(L, 3));
        }
        qvx7_ForgetPoseInputs(o->model);
        break;
    case kKeyModel:
        if (lua_isstring(L, 3)) SetModel(o, lua_tostring(L, 3));
        break;
    default:
        qvx7_SetObjectPhysicsKey(L, o, key);
        break;
    }
    qvx7_WakeObjectBodyWhenChanged(o, before);
    return 0;
}

/*
==============================================================================
Getter
==============================================================================
*/

int l_getObjectInfo(lua_State *L)
{
    Human *o = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 1));
    if (!o) return 0;
    const int key = qvx7_ArgInt(L, 2);
    qvx7_GetEntityPosAndAnglesFromMatrix(o->entity);
    qvx7_PoseModelForReading(o->model);
    const Model *m = o->model;
    switch (key) {
    case kKeyPosition: return qvx7_PushFloats(L, o->position, 3);
    case kKeyRotation: return qvx7_PushFloats(L, o->rotation, 3);
    case kKeyName: lua_pushstring(L, o->name); return 1;
    case kKeySize: {
        const float percent[3] = {100 * m->scale[0], 100 * m->scale[1], 100 * m->scale[2]};
        return qvx7_PushFloats(L, percent, 3);
    }
    case kKeyMatrix: return qvx7_PushFloats(L, o->worldMatrix, 16);
    case kKeyHud: return qvx7_PushFlag(L, o->hud);
    case kKeyTiled: return qvx7_PushFlag(L, o->tiled);
    case kKeyCastShadow:
        lua_pushboolean(L, o->castsShadow);
        lua_pushstring(L, ModelFileName(o->shadowModel).c_str());
        return 2;
    case kKeyReceiveShadow: return qvx7_PushFlag(L, o->receivesShadow);
    case kKeyFaceCameraX:
    case kKeyFaceCameraY:
    case kKeyFaceCameraZ: return qvx7_PushFlag(L, *FaceCameraFlag(o, key));
    case kKeyBounds: {
        const float bounds[6] = {m->boxMin[0], m->boxMax[0], m->boxMin[1], m->boxMax[1], m->boxMin[2], m->boxMax[2]};
        return qvx7_PushFloats(L, bounds, 6);
    }
    case kKeyHit: return qvx7_PushExactHit(L, m, 3);
    case kKeyRootMotion: return qvx7_PushFlag(L, o->rootMotion);
    case kKeyLowDetailModel: lua_pushstring(L, ModelFileName(o->lowDetailModel).c_str()); return 1;
    case kKeyModel: lua_pushstring(L, ModelFileName(m).c_str()); return 1;
    default: {
        const int count = qvx7_GetObjectPhysicsKey(L, o, key);
        return count < 0 ? 0 : count;
    }
    }
}
