// The paths that a placed object's main model carries.
#include "scene/objects/human_ops.h"

#include "mesh/paths.h"
#include "model/model_records.h"
#include "scene/scene_globals.h"

Path *qvx7_GetObjectPathByName(int32_t objectIndex, const char *name)
{
    if (objectIndex < 0 || (uint32_t)objectIndex >= gNumObjects) return nullptr;
    const Model *model = gObjects[objectIndex].model;
    return model ? qvx7_FirstPathNamed(model->paths, model->numPaths, name) : nullptr;
}
