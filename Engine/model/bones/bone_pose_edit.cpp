// Editing a posed model's bones directly: turning and moving the selected bone, plain Euler rotations.
#include "model/bones/bone_pose_edit.h"

#include <cstring>

#include "model/animation/animation_euler.h"
#include "model/bones/bone_posing.h"
#include "model/bones/bone_turn.h"
#include "model/bones/pose_inputs.h"
#include "model/human.h"
#include "model/model_globals.h"
#include "runtime/host_events.h"

static const Vector3 kUnitAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

static void SetUnitAxes(Bone *bone)
{
    memcpy(bone->axisX, &kUnitAxes[0], sizeof bone->axisX);
    memcpy(bone->axisY, &kUnitAxes[1], sizeof bone->axisY);
    memcpy(bone->axisZ, &kUnitAxes[2], sizeof bone->axisZ);
}

// The world X, Y and Z axes seen from the bone's parent: the rows of the rotation part of the parent's
// world matrix; the unit axes for a root bone (or a bone whose parent is out of its model's range).
static void ParentFrameAxes(const Bone *bone, Vector3 axes[3])
{
    const Model *model = bone->model;
    bool root = !model || bone == &model->bones[0] || bone->parent < 0 || (uint32_t)bone->parent > model->numBones;
    if (root) {
        memcpy(axes, kUnitAxes, sizeof kUnitAxes);
        return;
    }
    const float *m = model->bones[bone->parent].worldMatrix;
    for (int k = 0; k < 3; k++) axes[k] = {m[k], m[4 + k], m[8 + k]};
}

void qvx7_HandleBoneTransforms(float ax, float ay, float az, float dx, float dy, float dz)
{
    Bone *bone = gSelBone;
    if (!bone) return;
    qvx7_PoseModelForReading(bone->model);  // the turn is made about the parent's posed axes
    Quaternion local = qvx7_QuaternionFromEulerAngles(bone->rotation[0], bone->rotation[1], bone->rotation[2]);
    float keptAxes[3][3];
    memcpy(keptAxes[0], bone->axisX, sizeof keptAxes[0]);
    memcpy(keptAxes[1], bone->axisY, sizeof keptAxes[1]);
    memcpy(keptAxes[2], bone->axisZ, sizeof keptAxes[2]);
    SetUnitAxes(bone);
    Vector3 axes[3];
    ParentFrameAxes(bone, axes);
    const float degrees[3] = {ax, ay, az};
    local = qvx7_TurnAboutAxes(local, axes, degrees);
    float rotation[3], offset[3];
    qvx7_EulerAnglesFromQuaternion(local, &rotation[0], &rotation[1], &rotation[2]);
    memcpy(offset, bone->offset, sizeof offset);
    const float move[3] = {dx, dy, dz};
    for (int k = 0; k < 3; k++) {
        offset[0] += move[k] * axes[k].x;
        offset[1] += move[k] * axes[k].y;
        offset[2] += move[k] * axes[k].z;
    }
    // A bone of a placed object takes the step only while its whole tree stays within the world's
    // reach of the object, as every other writer of a pose asks.
    Human *owner = qvx7_ModelOwnerObject(bone->model);
    if (owner && owner->model == bone->model) {
        if (qvx7_PoseBoneWithinReach(owner, bone, offset, rotation)) return;
        memcpy(bone->axisX, keptAxes[0], sizeof bone->axisX);  // the refused step keeps the whole pose
        memcpy(bone->axisY, keptAxes[1], sizeof bone->axisY);
        memcpy(bone->axisZ, keptAxes[2], sizeof bone->axisZ);
        qvx7_UpdateModelBoneWCs(owner);
        return;
    }
    qvx7_SetBoneRotation(bone, rotation);
    qvx7_SetBoneOffset(bone, offset);
}

void qvx7_UpdateBones(void)
{
    if (gSelBone)
        qvx7_SendEventToStack("selectBone", gSelBone->name);
}

void qvx7_SetModelBonesEulersOnly(Model *model)
{
    if (!model || !model->bones) return;
    qvx7_SettlePoses();
    static const Quaternion kIdentity = {0, 0, 0, 1};
    for (uint32_t b = 0; b <= model->numBones; b++) {
        Bone *bone = &model->bones[b];
        const Vector3 axes[3] = {{bone->axisX[0], bone->axisX[1], bone->axisX[2]},
                                 {bone->axisY[0], bone->axisY[1], bone->axisY[2]},
                                 {bone->axisZ[0], bone->axisZ[1], bone->axisZ[2]}};
        Quaternion q = qvx7_TurnAboutAxes(kIdentity, axes, bone->rotation);
        float rotation[3];
        qvx7_EulerAnglesFromQuaternion(q, &rotation[0], &rotation[1], &rotation[2]);
        qvx7_SetBoneRotation(bone, rotation);
        SetUnitAxes(bone);
    }
    qvx7_ForgetPoseInputs(model);
}
