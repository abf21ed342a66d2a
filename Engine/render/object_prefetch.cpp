// Prefetches for the objects' pass (object_prefetch.h). Only hints: nothing is read that a stage
// before did not ask for, and a wrong guess costs a wasted load, never a changed result.
#include "render/object_prefetch.h"

#include <cstddef>

#include "model/human.h"
#include "model/model_records.h"
#include "scene/scene_globals.h"

namespace {

const size_t kLine = 64;
const size_t kMostBytes = 1024;   // of any one array: the start of a big model is enough to hide waits
const uint32_t kMostRecords = 8;  // bones or materials of one model

void PrefetchBytes(const void *start, size_t bytes)
{
    if (!start || bytes == 0) return;  // nothing to ask for, and no byte before the start
    const char *p = static_cast<const char *>(start);
    if (bytes > kMostBytes) bytes = kMostBytes;
    for (size_t at = 0; at < bytes; at += kLine) __builtin_prefetch(p + at);
    __builtin_prefetch(p + bytes - 1);
}

const Model *ModelAt(uint32_t k)
{
    return k < gNumObjects ? gObjects[gObjectOrder[k]].model : nullptr;
}

// The bone fields that posing and drawing read: the joint, the world matrix and the box after it,
// and the pose values up to the visibility flag.
void PrefetchBones(const Model *model)
{
    if (!model->bones) return;
    const uint32_t bones = model->numBones < kMostRecords ? model->numBones + 1 : kMostRecords;
    for (uint32_t b = 0; b < bones; b++) {
        const Bone *bone = &model->bones[b];
        PrefetchBytes(bone->position, sizeof bone->position);
        PrefetchBytes(bone->worldMatrix, sizeof bone->worldMatrix + sizeof bone->boxCorners);
        PrefetchBytes(bone->rotation, size_t(reinterpret_cast<const char *>(&bone->visible + 1) -
                                             reinterpret_cast<const char *>(bone->rotation)));
    }
}

void PrefetchMaterialRecords(const Model *model)
{
    if (!model->materials) return;
    const uint32_t materials = model->numMaterials < kMostRecords ? model->numMaterials : kMostRecords;
    PrefetchBytes(model->materials, materials * sizeof(Material));
}

void PrefetchMaterialArrays(const Model *model)
{
    if (!model->materials) return;
    const uint32_t materials = model->numMaterials < kMostRecords ? model->numMaterials : kMostRecords;
    const size_t bones = size_t(model->numBones) + 1;
    for (uint32_t i = 0; i < materials; i++) {
        const Material *m = &model->materials[i];
        PrefetchBytes(m->boneTriangleStart, bones * sizeof(uint32_t));
        PrefetchBytes(m->boneTriangleCount, bones * sizeof(uint32_t));
    }
}

}  // namespace

void qvx7_PrefetchDrawRecords(const Model *geometry, const Model *look)
{
    const uint32_t materials = geometry->numMaterials < kMostRecords ? geometry->numMaterials : kMostRecords;
    for (uint32_t i = 0; geometry->materials && i < materials; i++) {
        const Material *m = &geometry->materials[i];
        __builtin_prefetch(i < look->numMaterials ? &look->materials[i].shader : &m->shader);
        __builtin_prefetch(m->boneTriangleCount);
    }
    if (!geometry->bones) return;
    const uint32_t bones = geometry->numBones < kMostRecords ? geometry->numBones + 1 : kMostRecords;
    for (uint32_t b = 0; b < bones; b++) {
        __builtin_prefetch(&geometry->bones[b].visible);
        __builtin_prefetch(geometry->bones[b].worldMatrix);
    }
}

void qvx7_PrefetchObjectsAhead(uint32_t k)
{
    if (k + 4 < gNumObjects) PrefetchBytes(&gObjects[gObjectOrder[k + 4]], sizeof(Human));
    if (const Model *model = ModelAt(k + 3)) PrefetchBytes(&model->numBones, sizeof *model - offsetof(Model, numBones));
    if (const Model *model = ModelAt(k + 2)) {
        PrefetchBones(model);
        PrefetchMaterialRecords(model);
    }
    if (const Model *model = ModelAt(k + 1)) PrefetchMaterialArrays(model);
}
