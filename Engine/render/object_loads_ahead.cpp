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

// What both passes read of an object: its models and flags.
void LoadObjectForDraw(const Human *o)
{
    LoadLine(&o->model);
    LoadLine(&o->lowDetailModel);
    LoadLine(&o->lodLevel);
    LoadLine(&o->tiled);
}

// The pose pass reads the object's world matrix as well.
void LoadObjectForPose(const Human *o)
{
    LoadObjectForDraw(o);
    LoadBytes(o->worldMatrix, sizeof o->worldMatrix);
}

// What the pose pass reads of a model that is still: the flags that say so, the boxes it copies and
// the posed corners that the culling reads.
void LoadModelForPose(const Model *m)
{
    LoadLine(&m->bones);
    LoadLine(&m->faceCameraKeepX);
    LoadLine(&m->maxSize);
    LoadBytes(m->poseCorners, sizeof m->poseCorners);
    LoadBytes(m->boxMin, size_t(reinterpret_cast<const char *>(m->prevBoxMax + 3) -
                                reinterpret_cast<const char *>(m->boxMin)));
    LoadLine(&m->ownerObject);
    LoadLine(&m->poseStale);
    LoadLine(&m->poseKept);
}

// A model that will be posed anew reads its bones' joints, turns and boxes and writes their matrices.
void LoadBonesForPose(const Model *m)
{
    if (m->poseKept || !m->bones) return;
    for (uint32_t b = 0; b < BonesToLoad(m); b++) {
        const Bone *bone = &m->bones[b];
        LoadBytes(bone->position, sizeof bone->position);
        LoadBytes(bone->worldMatrix, sizeof bone->worldMatrix + sizeof bone->boxCorners);
        LoadBytes(bone->rotation, size_t(reinterpret_cast<const char *>(&bone->visible + 1) -
                                         reinterpret_cast<const char *>(bone->rotation)));
    }
}

// What the draw reads of an object's model, the model's materials and bones, and the materials' bone
// ranges.
void LoadModelForDraw(const Model *m)
{
    LoadLine(&m->numBones);
    LoadLine(&m->bones);
    LoadLine(&m->positions);
    LoadLine(&m->normalBuffer);
    LoadLine(&m->numMaterials);
    LoadLine(&m->materials);
    LoadLine(&m->drawSuppressed);
}

void LoadRecordsForDraw(const Model *m)
{
    for (uint32_t i = 0; m->materials && i < MaterialsToLoad(m); i++) LoadBytes(&m->materials[i], sizeof(Material));
    for (uint32_t b = 0; m->bones && b < BonesToLoad(m); b++) {
        LoadLine(&m->bones[b].visible);
        LoadBytes(m->bones[b].worldMatrix, sizeof m->bones[b].worldMatrix);
    }
}

void LoadRangesForDraw(const Model *m)
{
    for (uint32_t i = 0; m->materials && i < MaterialsToLoad(m); i++) {
        const Material &material = m->materials[i];
        if (material.boneTriangleStart) LoadLine(material.boneTriangleStart);
        if (material.boneTriangleCount) LoadLine(material.boneTriangleCount);
    }
}

// Each call at an even place loads for two objects: the loads of one call overlap their waits, and
// two objects' lines are still few enough to be waited for together (measured: one object a call
// waited 1.25 times as long in all, four a call 1.05 times).
const uint32_t kObjectsPerCall = 2;

void ForPose(uint32_t k)
{
    if (k < gNumObjects) LoadObjectForPose(&gObjects[gObjectOrder[k]]);
    if (const Model *model = ModelAt(k - kObjectsPerCall)) LoadModelForPose(model);
    if (const Model *model = ModelAt(k - 2 * kObjectsPerCall)) LoadBonesForPose(model);
}

void ForDraw(uint32_t k)
{
    if (k < gNumObjects) LoadObjectForDraw(&gObjects[gObjectOrder[k]]);
    if (const Model *model = ModelAt(k - kObjectsPerCall)) LoadModelForDraw(model);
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
