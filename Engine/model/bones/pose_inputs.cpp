// The pose-current flag of a model instance and, in builds with assertions, the copy of its inputs that
// checks every writer says so: one block holding the model's values and then one record per bone, in
// bone order.
#include "model/bones/pose_inputs.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "model/bones/bone_posing.h"
#include "runtime/allocate.h"

#ifndef NDEBUG
namespace {

struct BonePoseInputs {
    float position[3], offset[3], rotation[3];
    float axisX[3], axisY[3], axisZ[3];
    float boxCorners[8][3];
};

}  // namespace

struct PoseInputs {
    uint32_t numBones;
    float owner[16];
    float centre[3];
    float boxMin[3], boxMax[3], poseCentre[3];  // as the posing left them
};

namespace {

size_t KeptBytes(uint32_t numBones) { return sizeof(PoseInputs) + (size_t(numBones) + 1) * sizeof(BonePoseInputs); }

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

bool SameInputs(const Model *model, const float owner[16])
{
    PoseInputs *kept = model->poseInputs;
    if (!kept || kept->numBones != model->numBones) return false;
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

void KeepInputs(Model *model, const float owner[16])
{
    PoseInputs *kept = model->poseInputs;
    if (!kept || kept->numBones != model->numBones) {
        kept = static_cast<PoseInputs *>(qvx7_Reallocate(kept, 1, KeptBytes(model->numBones), "the pose inputs of a model"));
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
}

}  // namespace
#endif

// Model::poseKept: what the last posing from the owner made that still holds.
enum : uint8_t { kPoseNotKept = 0, kPoseKeptWhole = 1, kPoseKeptBones = 2 };

static bool KeptInputsUnchanged(const Model *model, const float owner[16])
{
#ifndef NDEBUG
    if (!SameInputs(model, owner)) {
        fprintf(stderr, "A pose input of model \"%s\" changed without qvx7_ForgetPoseInputs\n", model->name);
        abort();
    }
#else
    (void)model;
    (void)owner;
#endif
    return true;
}

static void KeepInputsAs(Model *model, const float owner[16], uint8_t kept)
{
    if (!model->bones) return;
#ifndef NDEBUG
    KeepInputs(model, owner);
#else
    (void)owner;
#endif
    model->poseKept = kept;
}

bool qvx7_PoseInputsUnchanged(const Model *model, const float owner[16])
{
    return model->poseKept == kPoseKeptWhole && model->bones && KeptInputsUnchanged(model, owner);
}

bool qvx7_PoseBonesUnchanged(const Model *model, const float owner[16])
{
    return model->poseKept != kPoseNotKept && model->bones && KeptInputsUnchanged(model, owner);
}

void qvx7_KeepPoseInputs(Model *model, const float owner[16]) { KeepInputsAs(model, owner, kPoseKeptWhole); }

void qvx7_KeepPoseBoneInputs(Model *model, const float owner[16]) { KeepInputsAs(model, owner, kPoseKeptBones); }

void qvx7_ForgetPoseInputs(Model *model)
{
    if (!model) return;
    model->poseKept = kPoseNotKept;
    qvx7_NotePoseWritten(model);
}

// A turn or offset that is not finite would make every matrix, joint and box of the bone and its
// children NaN or infinite: it is refused and the bone keeps the one it has. So is an offset farther
// than a place in the world goes: the object's size and turn and the bones above it would carry a
// huge finite one past what a float holds.
constexpr float kFarthestBoneOffset = 1e6f;

struct BonePoseWrite {
    static bool Set(Bone *bone, BonePoseValues &values, const float given[3], float largest)
    {
        for (int i = 0; i < 3; i++)
            if (!(std::fabs(given[i]) <= largest)) return false;
        memcpy(values.values_, given, sizeof values.values_);
        qvx7_ForgetPoseInputs(bone->model);
        return true;
    }
};

bool qvx7_SetBoneRotation(Bone *bone, const float degrees[3])
{
    return BonePoseWrite::Set(bone, bone->rotation, degrees, std::numeric_limits<float>::max());
}

bool qvx7_SetBoneOffset(Bone *bone, const float offset[3])
{
    return BonePoseWrite::Set(bone, bone->offset, offset, kFarthestBoneOffset);
}

void qvx7_RestModelBones(Model *model)
{
    static const float kZero[3] = {0, 0, 0};
    for (uint32_t b = 0; model->bones && b <= model->numBones; b++) {
        qvx7_SetBoneRotation(&model->bones[b], kZero);
        qvx7_SetBoneOffset(&model->bones[b], kZero);
    }
}

void qvx7_FreePoseInputs(Model *model)
{
    free(model->poseInputs);
    model->poseInputs = nullptr;
}
