// Playing animations: starting an animation on an instance's bone timelines and applying them.
#include "model/animation/animation_player.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/animation/animation_euler.h"
#include "model/animation/animation_list.h"
#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/files/text_lines.h"
#include "model/human.h"
#include "model/model_globals.h"
#include "platform/plat_file.h"
#include "runtime/allocate.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_quaternion.h"

// A null animation marks the timeline as free, so the next scan for any animation may take it.
static void EmptyTimeline(BoneTimeline *timeline)
{
    free(timeline->instructions);
    timeline->instructions = nullptr;
    timeline->numInstructions = 0;
    timeline->animation = nullptr;
}

// Timelines run from 0 to numBones inclusive, so there is one more timeline than numBones.
void qvx7_StopModelTimelines(Model *model)
{
    for (uint32_t b = 0; b <= model->numBones; b++) EmptyTimeline(&model->boneTimelines[b]);
}

// Each runnable instruction is copied onto its bone's timeline with its times shifted by the
// start. A positive offset starts the animation as if it began offset ms ago. For example, with
// time 5000 and offset 1000 the start is 4000, so an instruction at 0..500 becomes 4000..4500,
// already over.
void qvx7_ScanAnimationForBoneTimelines(Model *model, const Animation *animation, int32_t offset)
{
    if (!model || !animation) return;
    uint32_t start = gCurrentTime - uint32_t(offset);
    // Emptying the timelines that already hold this animation makes a second scan restart it
    // instead of appending the same instructions twice.
    for (uint32_t b = 0; b <= model->numBones; b++)
        if (model->boneTimelines[b].animation == animation) EmptyTimeline(&model->boneTimelines[b]);

    for (uint32_t i = 0; i < animation->numInstructions; i++) {
        const AnimationInstruction *ins = &animation->instructions[i];
        bool runs = ins->kind == kInstructionMorph || ins->kind == kInstructionSet;
        // Global animations are read with maxBone INT32_MAX, so the bone range against this model
        // is checked only here.
        if (!runs || ins->bone < 0 || uint32_t(ins->bone) > model->numBones) continue;
        BoneTimeline *timeline = &model->boneTimelines[ins->bone];
        // A bone playing another animation is cleared. Only the bones this animation names change
        // hands; other bones keep theirs.
        if (timeline->animation != animation) EmptyTimeline(timeline);
        timeline->instructions = qvx7_ReallocateRecords(timeline->instructions, timeline->numInstructions + 1,
                                                        "the instructions of a bone timeline");
        timeline->animation = animation;
        timeline->loop = animation->loop;
        timeline->startTime = start;
        AnimationInstruction *slot = &timeline->instructions[timeline->numInstructions++];
        *slot = *ins;
        slot->startTime += start;
        slot->endTime += start;
    }
    // Each timeline's end is its latest instruction end, and its duration is counted from its
    // startTime. Repeat relies on both.
    for (uint32_t b = 0; b <= model->numBones; b++) {
        BoneTimeline *timeline = &model->boneTimelines[b];
        timeline->endTime = 0;
        for (int32_t i = 0; i < timeline->numInstructions; i++)
            if (timeline->instructions[i].endTime > timeline->endTime) timeline->endTime = timeline->instructions[i].endTime;
        timeline->duration = timeline->endTime - timeline->startTime;
    }
}

// Root motion: the morph's movement, turned into the object's frame, becomes the body's velocity.
static void DriveBody(Human *object, const AnimationInstruction *ins, const float delta[3])
{
    // Without a body there is nothing for root motion to drive.
    if (!object->body) return;
    const float *m = object->worldMatrix;
    // The factor is 2000 divided by the instruction's length in ms. For example, 500 ms gives 4,
    // so a delta of 1 becomes a velocity of 4.
    float k = float(2000.0L * (1.0L / (ins->endTime - ins->startTime)));
    // With column-major layout this applies the rotation part of worldMatrix to the delta, turning
    // movement in the object's frame into world terms.
    float v[3] = {k * (delta[0] * m[0] + delta[1] * m[4] + delta[2] * m[8]),
                  k * (delta[0] * m[1] + delta[1] * m[5] + delta[2] * m[9]),
                  k * (delta[0] * m[2] + delta[1] * m[6] + delta[2] * m[10])};
    // When the hook is unset, root motion moves nothing.
    if (g_qvx7_DriveObjectBody) g_qvx7_DriveObjectBody(object->body, v);
}

static void RunMorph(Model *model, uint32_t b, BoneTimeline *timeline, int32_t i, uint32_t t)
{
    Bone *bone = &model->bones[b];
    AnimationInstruction *ins = &timeline->instructions[i];
    // On a morph's first frame the bone's current pose becomes the start, so the motion begins
    // wherever earlier instructions left the bone. Repeat resets updateCount, so each loop
    // captures the start again.
    if (ins->updateCount == 0) {
        memcpy(ins->startPosition, bone->offset, sizeof bone->offset);
        memcpy(ins->startRotation, bone->rotation, sizeof bone->rotation);
        for (int a = 0; a < 3; a++) ins->positionDelta[a] = ins->targetPosition[a] - bone->offset[a];
    }
    float reciprocal = float(1.0L / (ins->endTime - ins->startTime));
    // f is the fraction of the window passed. For example, a window of 1000..1500 at t 1250 gives
    // 0.5.
    float f = float(t - ins->startTime) * reciprocal;
    if (f > 1) f = 1;

    // Only bone 0 of a model with an owner object can carry root motion.
    Human *object = b == 0 ? qvx7_ModelOwnerObject(model) : nullptr;
    if (object && object->rootMotion) {
        // With root motion, a later instruction's delta runs from the previous target rather than
        // from the captured pose. The body then moves at a steady velocity while the bone offset
        // stays put.
        if (i != 0)
            for (int a = 0; a < 3; a++)
                ins->positionDelta[a] = ins->targetPosition[a] - timeline->instructions[i - 1].targetPosition[a];
        DriveBody(object, ins, ins->positionDelta);
    } else {
        float offset[3];
        for (int a = 0; a < 3; a++) offset[a] = ins->startPosition[a] + ins->positionDelta[a] * f;
        qvx7_SetBoneOffset(bone, offset);
    }
    // The rotation is slerped from the captured start angles to the precomputed target quaternion,
    // then turned back into Euler angles for the bone.
    Quaternion q0 = qvx7_QuaternionFromEulerAngles(ins->startRotation[0], ins->startRotation[1], ins->startRotation[2]);
    Quaternion target = {ins->targetQuaternion[0], ins->targetQuaternion[1], ins->targetQuaternion[2],
                         ins->targetQuaternion[3]};
    Quaternion q = qvx7_SlerpQuaternions(q0, target, f);
    float rotation[3];
    qvx7_EulerAnglesFromQuaternion(q, &rotation[0], &rotation[1], &rotation[2]);
    qvx7_SetBoneRotation(bone, rotation);
}

// A looping timeline whose last instruction has ended starts over at the last whole repeat; one
// whose duration is 0 cannot repeat and simply ends.
static void Repeat(BoneTimeline *timeline, uint32_t t)
{
    // Example: start 1000, duration 400, t 1900 gives n 2, s 1800 and shift 800. Every instruction
    // moves 800 later and has updateCount zeroed, so morphs capture again and sets apply again.
    if (!timeline->loop || timeline->endTime >= t || timeline->duration == 0) return;
    uint32_t n = (t - timeline->startTime) / timeline->duration;
    uint32_t s = timeline->startTime + timeline->duration * n;
    uint32_t shift = s - timeline->startTime;
    for (int32_t i = 0; i < timeline->numInstructions; i++) {
        timeline->instructions[i].startTime += shift;
        timeline->instructions[i].endTime += shift;
        timeline->instructions[i].updateCount = 0;
    }
    timeline->endTime += shift;
    timeline->startTime = s;
}

// Each bone's offset and turn, to put back a step that is not taken. The buffer is kept from model to
// model and frame to frame: every animated object takes it once a frame.
static void KeepPoseValues(const Model *model, std::vector<float> *values)
{
    // Six floats per bone, three for the offset and three for the rotation, over numBones + 1
    // bones.
    values->resize(6 * size_t(model->numBones + 1));
    for (uint32_t b = 0; b <= model->numBones; b++) {
        memcpy(&(*values)[6 * b], model->bones[b].offset, 3 * sizeof(float));
        memcpy(&(*values)[6 * b + 3], model->bones[b].rotation, 3 * sizeof(float));
    }
}

// Keys are held each within reach, but they add up along a chain of bones: an animation's step is
// taken only while the whole tree of a placed object stays within the world's reach of the object, as
// every other writer of a pose asks (qvx7_ObjectBonesWithinReach). Otherwise the bones keep the pose
// from before the step, and the animation runs on.
static void KeepStepWithinReach(Model *model, const std::vector<float> &before)
{
    // Only a model whose owner object uses this very model is checked; any other model keeps the
    // step.
    Human *object = qvx7_ModelOwnerObject(model);
    if (!object || object->model != model) return;
    // World coordinates are refreshed before the reach test. After a restore they are refreshed
    // again so they match the old pose.
    qvx7_UpdateModelBoneWCs(object);
    if (qvx7_ObjectBonesWithinReach(object, 0)) return;
    for (uint32_t b = 0; b <= model->numBones; b++) {
        qvx7_SetBoneOffset(&model->bones[b], &before[6 * b]);
        qvx7_SetBoneRotation(&model->bones[b], &before[6 * b + 3]);
    }
    qvx7_UpdateModelBoneWCs(object);
}

void qvx7_UpdateModelBones(Model *model, uint32_t t)
{
    if (!model) return;
    qvx7_SettlePoses();
    static std::vector<float> before;
    bool taken = false;  // the pose before the first instruction that runs
    for (uint32_t b = 0; b <= model->numBones; b++) {
        BoneTimeline *timeline = &model->boneTimelines[b];
        Bone *bone = &model->bones[b];
        for (int32_t i = 0; i < timeline->numInstructions; i++) {
            AnimationInstruction *ins = &timeline->instructions[i];
            bool isSet = ins->kind == kInstructionSet;
            // A morph runs strictly inside its window, so it does not run at t equal to its start.
            // A set runs from its start on with no end, but applies only while updateCount is 0.
            bool active = (ins->startTime < t && t < ins->endTime) || (isSet && ins->startTime <= t);
            if (!active) continue;
            // The pose is kept once, before the first instruction that runs in this call, so a
            // restore undoes every bone's step together.
            if (!taken && model->bones) {
                KeepPoseValues(model, &before);
                taken = true;
            }
            if (ins->kind == kInstructionMorph) RunMorph(model, b, timeline, i, t);
            if (isSet && ins->updateCount == 0) {
                qvx7_SetBoneOffset(bone, ins->targetPosition);
                qvx7_SetBoneRotation(bone, ins->targetRotation);
            }
            // updateCount is what lets a morph capture its start only once and a set apply only
            // once.
            ins->updateCount++;
        }
        // Repeat comes after the instructions run, so a restarted loop takes effect from the next
        // call.
        Repeat(timeline, t);
    }
    if (taken) KeepStepWithinReach(model, before);
}

void qvx7_Objects_idle(void)
{
    // Every object is posed with the same current time.
    for (uint32_t i = 0; i < gNumObjects; i++) qvx7_UpdateModelBones(gObjects[i].model, gCurrentTime);
}

// Reads the list at `offset`: the header line, then the count and the animations.
static bool ReadListFile(const char *path, long offset, int64_t maxBone, Animation **anims, uint32_t *count)
{
    std::string text;
    // A negative offset or an unreadable file fails. An offset past the end clamps to the end and
    // reads no lines.
    if (offset < 0 || !plat_ReadFileToString(path, &text)) return false;
    TextLines t = {text.data(), text.size(), size_t(offset) < text.size() ? size_t(offset) : text.size()};
    char line[kLineChars + 1];
    // The first line is the header and is skipped. An incomplete list still appends its whole
    // animations, and the file is recorded as loaded either way.
    if (qvx7_NextLine(&t, line)) qvx7_ReadAnimationList(&t, maxBone, anims, count);
    qvx7_AddFileToLoadedList(qvx7_PathRelativeToRoute(path));
    return true;
}

void qvx7_ReadModelAnimationsFromFile(Model *model, const char *path, long offset)
{
    if (!model || !qvx7_FileExists(path)) return;
    // The timelines hold pointers to animations in model->animations, which the read reallocates.
    // Stopping them first leaves no timeline pointing into the old array.
    qvx7_StopModelTimelines(model);
    // With maxBone set to numBones, instructions naming bones past the model become ignored.
    ReadListFile(path, offset, model->numBones, &model->animations, &model->numAnimations);
}

void qvx7_ReadGlobalAnimationsFromFile(const char *path, long offset)
{
    ReadListFile(path, offset, INT32_MAX, &gGlobalAnimations, &gNumGlobalAnimations);
}

void qvx7_FreeGlobalAnimations(void)
{
    // The pointer and count are reset so a later read appends to an empty list, not to freed
    // memory.
    qvx7_FreeAnimations(gGlobalAnimations, gNumGlobalAnimations);
    gGlobalAnimations = nullptr;
    gNumGlobalAnimations = 0;
}
