// The model cache: a list of loaded models behind a static head, newest first.
#include "model/model_cache.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "mesh/path_records.h"
#include "mesh/paths.h"
#include "model/files/model_binary_file.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "model/files/model_text_reader.h"
#include "model/files/text_lines.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/lua/lua_output.h"

Model *qvx7_GetCacheModelByName(const char *name)
{
    for (gCacheStepper = gModelCache.next; gCacheStepper; gCacheStepper = gCacheStepper->next)
        if (strcmp(gCacheStepper->name, name) == 0) return gCacheStepper->model;
    return nullptr;
}

static const float kAsItIs[3] = {1, 1, 1};

// Whether each of the three numbers, multiplied by its axis's factor, is at most the widest body the
// physics takes (NaN is not).
static bool WithinLongestReach(const float *xyz, const float factor[3] = kAsItIs)
{
    return qvx7_WithinLongestReach(xyz[0] * factor[0], xyz[1] * factor[1], xyz[2] * factor[2]);
}

// Whether the model and each of its bone boxes are at most as wide as the widest body the physics
// takes, on every axis: an object of a wider model would get a body the world refuses its size, which
// other bodies pass through.
static bool FitsABody(const Model *model)
{
    if (!WithinLongestReach(model->size)) return false;
    for (uint32_t b = 0; model->bones && b <= model->numBones; b++)
        if (!WithinLongestReach(model->bones[b].boxSize)) return false;
    return true;
}

// An object's body stands on its model's origin, so a model far from it would be shown, measured and
// picked far from its body, and a turn or a place of the object would carry its points past what a
// float holds: the loader refuses such a model, and a new size of an object's model is refused by the
// same bound.
bool qvx7_ModelVerticesNearItsOrigin(const Model *model, const float factor[3])
{
    const uint32_t vertices = qvx7_ModelVertexCount(model);
    for (uint32_t i = 0; model->positions && i < vertices; i++)
        if (!WithinLongestReach(&model->positions[3 * i], factor)) return false;
    return true;
}

// Whether the model's vertices, its box (a binary file holds its own) and its path points lie, on every
// axis, within the widest body the physics takes of the model's origin, as read (false for numbers that
// are not finite). A path point is read in the world through the object's matrix just as a vertex is
// drawn, so it is held to the same distance: an object standing at the origin at its own size keeps
// every world point of its paths within sqrt(3) x 2.5e5 of it.
static bool NearItsOrigin(const Model *model)
{
    if (!qvx7_ModelVerticesNearItsOrigin(model, kAsItIs)) return false;
    for (uint32_t p = 0; p < model->numPaths; p++)
        for (uint32_t k = 0; k < model->paths[p].numPoints; k++) {
            const PathPoint &point = model->paths[p].points[k];
            if (!qvx7_ModelPathPointUsable(point.x, point.y, point.z)) return false;
        }
    return WithinLongestReach(model->boxMin) && WithinLongestReach(model->boxMax);
}

// Why a model that was read cannot be an object's; null when it can.
static const char *WhyNotUsable(const Model *model)
{
    if (!FitsABody(model)) return "-- Not loaded: the model is wider than any body the physics takes:";
    if (!NearItsOrigin(model))
        return "-- Not loaded: the model or a point of its paths lies farther from its origin than the widest body "
               "the physics takes:";
    return nullptr;
}

// Loads a model file into a new record: the text file when it exists, else its binary file. A
// model no object could have (WhyNotUsable) is refused with a console line naming the file.
static Model *LoadModelFile(const char *name)
{
    std::string path = std::string(routePath) + "Data" + kDirectoryDevider + "WTF" + kDirectoryDevider + name;
    std::string binaryPath = path + "b";
    Model *model = qvx7_AllocateRecords<Model>(1, "a model");
    bool loaded = qvx7_FileExists(path.c_str()) ? qvx7_Load_Quorvex_Mdl(path.c_str(), model)
                                                : qvx7_Load_Quorvex_Binary_Mdl(model, binaryPath.c_str());
    const char *why = loaded ? WhyNotUsable(model) : nullptr;
    if (why) {
        qvx7_MessageAboutQuotedObject(why, path.c_str());
        qvx7_Dispose_Quorvex_Mdl(model);
        return nullptr;
    }
    if (!loaded) {
        free(model);
        return nullptr;
    }
    return model;
}

Model *qvx7_CreateModelInstanceFromCache(const char *name)
{
    if (!name) return nullptr;
    Model *cached = qvx7_GetCacheModelByName(name);
    if (!cached) {
        if (strlen(name) >= sizeof(gModelCache.name)) return nullptr;
        cached = LoadModelFile(name);
        if (!cached) return nullptr;
        ModelCacheEntry *entry = qvx7_AllocateRecords<ModelCacheEntry>(1, "an entry of the model cache");
        entry->model = cached;
        qvx7_CopyField(entry->name, sizeof entry->name, name);
        entry->next = gModelCache.next;
        gModelCache.next = entry;
    }
    return qvx7_CopyModelInstance(cached);
}

void qvx7_ClearModelCache(void)
{
    gCacheStepper = gModelCache.next;
    while (gCacheStepper) {
        ModelCacheEntry *next = gCacheStepper->next;
        qvx7_Dispose_Quorvex_Mdl(gCacheStepper->model);
        free(gCacheStepper);
        gCacheStepper = next;
    }
    gModelCache.next = nullptr;
}
