// Object order and level of detail.
#include "render/object_order.h"

#include <cmath>
#include <utility>

#include "model/bones/bone_posing.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_scalar.h"
#include "scene/scene_globals.h"

// The camera is taken as gPlayerPos[0], and the distance to it is Euclidean.
static float DistanceToCamera(const float p[3])
{
    const float d[3] = {p[0] - gPlayerPos[0].x, p[1] - gPlayerPos[0].y, p[2] - gPlayerPos[0].z};
    return std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
}

float qvx7_ComputeRagdollDistanceToViewpoint(const Model *model)
{
    // Poses are settled before the world matrices are read. Elements 12 to 14 of each matrix hold
    // the bone's translation.
    qvx7_SettlePoses();
    float nearest = 0.0f;
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const float d = DistanceToCamera(&model->bones[b].worldMatrix[12]);
        // The first bone seeds nearest, so the result is a true minimum rather than a clamp at 0.
        if (b == 0 || d < nearest) nearest = d;
    }
    return nearest;
}

static float CameraDistance(const Human *o)
{
    if (o->hud)
        return std::sqrt(o->position[0] * o->position[0] + o->position[1] * o->position[1] +
                         o->position[2] * o->position[2]);
    if (o->model && o->model->bonesFromPhysics) return qvx7_ComputeRagdollDistanceToViewpoint(o->model);
    return DistanceToCamera(o->position);
}

void qvx7_SortObjectsForBlending(void)
{
    for (uint32_t i = 0; i < gNumObjects; i++) gObjects[i].cameraDistance = CameraDistance(&gObjects[i]);
    // Every distance is still set when there are fewer than two objects; only the sort is skipped.
    if (gNumObjects < 2) return;
    // Entries move towards the front while they are at least as far as the one before them, so equal
    // distances are exchanged too.
    for (int64_t i = 0; i + 1 < gNumObjects; i++)
        for (int64_t j = i; j >= 0 && gObjects[gObjectOrder[j + 1]].cameraDistance >= gObjects[gObjectOrder[j]].cameraDistance; j--)
            std::swap(gObjectOrder[j], gObjectOrder[j + 1]);
}

bool qvx7_LODDistancesTaken(const float distances[4])
{
    for (int level = 0; level < 4; level++) {
        const float d = distances[level];
        // The test is negated so that a NaN, which fails d >= 0, is rejected.
        if (!(qvx7_ZeroOrNormal(d) && d >= 0 && qvx7_CoordinateWithinReach(d))) return false;
    }
    return true;
}

void qvx7_HandleObjectsLOD(void)
{
    for (uint32_t i = 0; i < gNumObjects; i++) {
        Human *o = &gObjects[i];
        // Models smaller than 1 use unscaled distances. For example, with maxSize 3, distances
        // {10, 20, 40, 80} and cameraDistance 50, the scaled values are 30, 60, 120 and 240.
        const float size = o->model && o->model->maxSize > 1.0f ? o->model->maxSize : 1.0f;
        o->lodLevel = 4;
        // In that example, 240, 120 and 60 all exceed 50, but 30 does not. The loop stops there,
        // leaving lodLevel 1.
        for (int level = 3; level >= 0 && gLODDistances[level] * size > o->cameraDistance; level--) o->lodLevel = level;
    }
}
