// Editor command bodies of the scene.
#include "scene/scene_commands.h"

#include <cstdio>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "model/model_records.h"
#include "physics/space_go.h"
#include "runtime/name_list.h"
#include "scene/objects/human_ops.h"
#include "scene/scene_clear.h"

void qvx7_ClearScene_b(bool full)
{
    qvx7_ReturnToNothing(full);
}

void qvx7_DeleteObject_i(int32_t n)
{
    qvx7_RemoveHuman(qvx7_GetHumanByNumber1(n));
}

char *qvx7_GetObjectsList__s(void)
{
    return qvx7_NameListText(gNumObjects, [](size_t i) { return gObjects[i].name; }, kNewlineBetween);
}

char *qvx7_GetNumberOfPolys__i(void)
{
    long total = (long)gNumTriangles;
    for (uint32_t i = 0; i < gNumObjects; i++) total += (long)gObjects[i].model->numTriangles;
    char text[32];
    snprintf(text, sizeof text, "%ld", total);
    return strdup(text);
}

void qvx7_MoveCameraInDirection_3f(float dx, float dy, float dz)
{
    qvx7_SpaceGo(nullptr, dx, dy, dz, false);
}
