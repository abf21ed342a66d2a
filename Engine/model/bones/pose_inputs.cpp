// The kept pose inputs of a model instance: one block holding the model's values and then one record
// per bone, in bone order, so that a still instance is checked in one pass over its bones.
#include "model/bones/pose_inputs.h"

#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"

namespace {

struct BonePoseInputs {
    float position[3], offset[3], rotation[3];
    float axisX[3], axisY[3], axisZ[3];
    float boxCorners[8][3];
};

}  // namespace

struct PoseInputs {
    uint8_t valid;
    uint32_t numBones;
    float owner[16];
    float centre[3];
    float boxMin[3], boxMax[3], poseCentre[3];  // as the posing left them
};

namespace {

BonePoseInputs *KeptBones(PoseInputs *kept) { return reinterpret_cast<BonePoseInputs *>(kept + 1); }

bool SameBone(const BonePoseInputs &kept, const Bone &bone)
{
    return memcmp(kept.position, bone.position, sizeof kept.position) == 0 &&
           memcmp(kept.offset, bone.offset, sizeof kept.offset) == 0 &&
           memcmp(kept.rotation, bone.rotation, sizeof kept.rotation) == 0 &&
           memcmp(kept.axisX, bone.axisX, sizeof kept.axisX) == 0 &&
           memcmp(kept.axisY, bone.axisY, sizeof kept.axisY) == 0 &&
           memcmp(kept.axisZ, bone.axisZ, sizeof kept.axisZ) == 0 &&
           memcmp(kept.boxCorners, bone.boxCorners, sizeof kept.boxCorners) == 0;
}

void KeepBone(BonePoseInputs &kept, const Bone &bone)
{
    memcpy(kept.position, bone.position, sizeof kept.position);
    memcpy(kept.offset, bone.offset, sizeof kept.offset);
    memcpy(kept.rotation, bone.rotation, sizeof kept.rotation);
    memcpy(kept.axisX, bone.axisX, sizeof kept.axisX);
    memcpy(kept.axisY, bone.axisY, sizeof kept.axisY);
    memcpy(kept.axisZ, bone.axisZ, sizeof kept.axisZ);
    memcpy(kept.boxCorners, bone.boxCorners, sizeof kept.boxCorners);
}

}  // namespace

bool qvx7_PoseInputsUnchanged(const Model *model, const float owner[16])
{
    PoseInputs *kept = model->poseInputs;
    if (!kept || !kept->valid || kept->numBones != model->numBones || !model->bones) return false;
    if (memcmp(kept->owner, owner, sizeof kept->owner) != 0 ||
        memcmp(kept->centre, model->centre, sizeof kept->centre) != 0 ||
        memcmp(kept->boxMin, model->boxMin, sizeof kept->boxMin) != 0 ||
        memcmp(kept->boxMax, model->boxMax, sizeof kept->boxMax) != 0 ||
        memcmp(kept->poseCentre, model->poseCentre, sizeof kept->poseCentre) != 0)
        return false;
    const BonePoseInputs *bones = KeptBones(kept);
    for (uint32_t b = 0; b <= model->numBones; b++)
        if (!SameBone(bones[b], model->bones[b])) return false;
    return true;
}

void qvx7_KeepPoseInputs(Model *model, const float owner[16])
{
    if (!model->bones) return;
    PoseInputs *kept = model->poseInputs;
    if (!kept || kept->numBones != model->numBones) {
        kept = static_cast<PoseInputs *>(
            qvx7_Reallocate(kept, 1, qvx7_PoseInputsBytes(model), "the pose inputs of a model"));
        kept->numBones = model->numBones;
        model->poseInputs = kept;
    }
    memcpy(kept->owner, owner, sizeof kept->owner);
    memcpy(kept->centre, model->centre, sizeof kept->centre);
    memcpy(kept->boxMin, model->boxMin, sizeof kept->boxMin);
    memcpy(kept->boxMax, model->boxMax, sizeof kept->boxMax);
    memcpy(kept->poseCentre, model->poseCentre, sizeof kept->poseCentre);
    BonePoseInputs *bones = KeptBones(kept);
    for (uint32_t b = 0; b <= model->numBones; b++) KeepBone(bones[b], model->bones[b]);
    kept->valid = 1;
}

void qvx7_ForgetPoseInputs(Model *model)
{
    if (model && model->poseInputs) model->poseInputs->valid = 0;
}

size_t qvx7_PoseInputsBytes(const Model *model)
{
    return sizeof(PoseInputs) + (size_t(model->numBones) + 1) * sizeof(BonePoseInputs);
}

void qvx7_FreePoseInputs(Model *model)
{
    free(model->poseInputs);
    model->poseInputs = nullptr;
}
