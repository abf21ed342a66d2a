// The model cache: a list of loaded models behind a static head, newest first.
#include "model/model_cache.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/files/model_binary_file.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "model/files/model_text_reader.h"
#include "model/files/text_lines.h"
#include "platform/physics/physics_kit.h"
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

// Whether the model and each of its bone boxes are at most as wide as the widest body the physics
// takes, on every axis (false for numbers that are not finite): an object of a wider model would
// get a body the world refuses its size, which other bodies pass through.
static bool FitsABody(const Model *model)
{
    for (int a = 0; a < 3; a++)
        if (!(std::fabs(model->size[a]) <= NEWTON_LONGEST_REACH)) return false;
    for (uint32_t b = 0; model->bones && b <= model->numBones; b++)
        for (int a = 0; a < 3; a++)
            if (!(std::fabs(model->bones[b].boxSize[a]) <= NEWTON_LONGEST_REACH)) return false;
    return true;
}

// Loads a model file into a new record: the text file when it exists, else its binary file. A
// model wider than any body is refused with a console line naming the file.
static Model *LoadModelFile(const char *name)
{
    std::string path = std::string(routePath) + "Data" + kDirectoryDevider + "WTF" + kDirectoryDevider + name;
    std::string binaryPath = path + "b";
    Model *model = qvx7_AllocateRecords<Model>(1, "a model");
    bool loaded = qvx7_FileExists(path.c_str()) ? qvx7_Load_Quorvex_Mdl(path.c_str(), model)
                                                : qvx7_Load_Quorvex_Binary_Mdl(model, binaryPath.c_str());
    if (loaded && !FitsABody(model)) {
        qvx7_MessageAboutQuotedObject("-- Not loaded: the model is wider than any body the physics takes:", path.c_str());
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
