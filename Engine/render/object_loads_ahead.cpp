// Early loads for the objects' passes (object_loads_ahead.h). Nothing read here decides anything: a
// stage reads only pointers that the stage before loaded, and a wrong guess costs a wasted load,
// never a changed result.
#include "render/object_loads_ahead.h"

#include <cstddef>

#include "model/human.h"
#include "model/model_records.h"
#include "scene/scene_globals.h"

namespace {

const size_t kLine = 64;
const uint32_t kMostRecords = 8;  // bones or materials of one model

// A real load, not a prefetch hint: the hardware may drop hints, and on a machine whose memory is
// busy it drops enough of them that the draws waited as if none had been given. A load is always
// carried out; the loads of one stage do not depend on each other, so their waits overlap.
inline void LoadLine(const void *p)
{
    const char c = *static_cast<const volatile char *>(p);
    asm volatile("" ::"r"(c));
}

void LoadBytes(const void *start, size_t bytes)
{
    const char *p = static_cast<const char *>(start);
    for (size_t at = 0; at < bytes; at += kLine) LoadLine(p + at);
    LoadLine(p + bytes - 1);
}

const Model *ModelAt(uint32_t k)
{
    return k < gNumObjects ? gObjects[gObjectOrder[k]].model : nullptr;
}

uint32_t BonesToLoad(const Model *m) { return m->numBones < kMostRecords ? m->numBones + 1 : kMostRecords; }

uint32_t MaterialsToLoad(const Model *m) { return m->numMaterials < kMostRecords ? m->numMaterials : kMostRecords; }

// What the passes read of an object and of its model, each record's leading fields
// (model/human.h, model/model_records.h).
void LoadObject(const Human *o) { LoadBytes(o, offsetof(Human, index)); }

void LoadModel(const Model *m) { LoadBytes(m, offsetof(Model, name)); }

// A model that will be posed anew reads its bones' joints, turns and boxes and writes their matrices.
void LoadBonesForPose(const Model *m)
{
    if (m->poseKept || !m->bones) return;
    for (uint32_t b = 0; b < BonesToLoad(m); b++) {
        const Bone *bone = &m->bones[b];
        LoadBytes(bone->position, sizeof bone->position);
        LoadBytes(bone->worldMatrix, offsetof(Bone, worldBoxCorners) - offsetof(Bone, worldMatrix));
        LoadBytes(bone->rotation, offsetof(Bone, ragdollBody) - offsetof(Bone, rotation));
    }
}

// What the draw reads of a model's materials and bones, and of the materials' bone ranges.
void LoadRecordsForDraw(const Model *m)
{
    for (uint32_t i = 0; m->materials && i < MaterialsToLoad(m); i++)
        LoadBytes(&m->materials[i], offsetof(Material, fillCursor));
    for (uint32_t b = 0; m->bones && b < BonesToLoad(m); b++)
        LoadBytes(m->bones[b].worldMatrix, sizeof m->bones[b].worldMatrix + sizeof m->bones[b].visible);
}

void LoadRangesForDraw(const Model *m)
{
    for (uint32_t i = 0; m->materials && i < MaterialsToLoad(m); i++) {
        const Material &material = m->materials[i];
        if (material.boneTriangleStart) LoadLine(material.boneTriangleStart);
        if (material.boneTriangleCount) LoadLine(material.boneTriangleCount);
    }
}

// Every fourth call loads for four objects: the loads of one call overlap their waits. Measured with 8
// memory-bound workers beside the frame (load 7 to 10), four a call took 0.90 of the time of two a
// call, the median of five alternating rounds.
const uint32_t kObjectsPerCall = 4;

void ForPose(uint32_t k)
{
    if (k < gNumObjects) LoadObject(&gObjects[gObjectOrder[k]]);
    if (const Model *model = ModelAt(k - kObjectsPerCall)) LoadModel(model);
    if (const Model *model = ModelAt(k - 2 * kObjectsPerCall)) LoadBonesForPose(model);
}

void ForDraw(uint32_t k)
{
    if (k < gNumObjects) LoadObject(&gObjects[gObjectOrder[k]]);
    if (const Model *model = ModelAt(k - kObjectsPerCall)) LoadModel(model);
    if (const Model *model = ModelAt(k - 2 * kObjectsPerCall)) LoadRecordsForDraw(model);
    if (const Model *model = ModelAt(k - 3 * kObjectsPerCall)) LoadRangesForDraw(model);
}

}  // namespace

void qvx7_LoadObjectsAheadForPose(uint32_t k)
{
    if (k % kObjectsPerCall) return;
    for (uint32_t j = 0; j < kObjectsPerCall; j++) ForPose(k + 3 * kObjectsPerCall + j);
}

void qvx7_LoadObjectsAheadForDraw(uint32_t k)
{
    if (k % kObjectsPerCall) return;
    for (uint32_t j = 0; j < kObjectsPerCall; j++) ForDraw(k + 4 * kObjectsPerCall + j);
}
