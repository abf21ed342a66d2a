// Editor command bodies of the scene.
#include "scene/scene_commands.h"

#include <cstdio>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "model/model_cache.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/space_go.h"
#include "runtime/c_locale.h"
#include "runtime/host_events.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_scalar.h"
#include "runtime/name_list.h"
#include "runtime/text_helpers.h"
#include "scene/info_text.h"
#include "scene/objects/human_ops.h"
#include "scene/objects/object_size.h"
#include "scene/scene_clear.h"

void qvx7_ClearScene_b(bool full)
{
    qvx7_ReturnToNothing(full);
    qvx7_SendEventToStack("update_obj_list", "");
}

void qvx7_DeleteObject_i(int32_t n)
{
    qvx7_RemoveHuman(qvx7_GetHumanByNumber1(n));
}

char *qvx7_GetObjectsList__s(void)
{
    return qvx7_NameListText(gNumObjects, [](size_t i) { return gObjects[i].name; }, kNewlineBetween);
}

char *qvx7_GetObjectInfo_s_s(const char *name)
{
    const Human *o = qvx7_GetHumanByName(name);
    if (!o) return qvx7_CopyText("");
    const float *p = o->position, *r = o->rotation, *s = o->model->scale;
    char text[1024];
    qvx7_FormatC(text, sizeof text, "%s\n%f,%f,%f\n%f,%f,%f\n%f,%f,%f\n", o->name, p[0], p[1], p[2], r[0], r[1], r[2],
                 100 * s[0], 100 * s[1], 100 * s[2]);
    return qvx7_CopyText(text);
}

void qvx7_SetObjectInfo_2s(const char *name, const char *text)
{
    Human *o = qvx7_GetHumanByName(name);
    if (!o || !text) return;
    const char *at = text;
    char newName[256];  // room for more than a name holds, so that the rename refuses a long one whole
    qvx7_ReadInfoWord(at, newName, sizeof newName);
    float position[3], angles[3], size[3] = {0, 0, 0};
    memcpy(position, o->position, sizeof position);
    memcpy(angles, o->rotation, sizeof angles);
    if (qvx7_ReadInfoNumbers(at, position, 3) == 3 && qvx7_ReadInfoNumbers(at, angles, 3) == 3)
        qvx7_ReadInfoNumbers(at, size, 3);
    // The turn is held as the script's setter holds it, so that the saved level turns the object alike.
    for (int a = 0; a < 3; a++) o->rotation[a] = qvx7_HeldAngle(angles[a]);
    if (newName[0]) qvx7_RenameHuman(o, newName);
    // A place or a size beyond what the world holds is refused as the script's setters refuse it.
    if (qvx7_ObjectBodyTakesPosition(o, position)) memcpy(o->position, position, sizeof position);
    Model *m = o->model;
    float s[3];
    for (int a = 0; a < 3; a++) {
        const float factor = qvx7_ScaleOfPercent(size[a]);  // a size too small to give a factor keeps the axis too
        s[a] = factor > 0 ? factor : m->scale[a];
    }
    if (qvx7_ObjectBodyTakesScale(o, s)) {
        qvx7_ScaleModelTo(o, m, s[0] / m->scale[0], s[1] / m->scale[1], s[2] / m->scale[2], false);
        memcpy(m->scale, s, sizeof s);
    }
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
    gSendUpdateEntityEvent = 1;
}

char *qvx7_GetNumberOfPolys__i(void)
{
    long total = (long)gNumTriangles;
    for (uint32_t i = 0; i < gNumObjects; i++) total += (long)gObjects[i].model->numTriangles;
    char text[32];
    snprintf(text, sizeof text, "%ld", total);
    return qvx7_CopyText(text);
}

void qvx7_MoveCameraInDirection_3f(float dx, float dy, float dz)
{
    if (!qvx7_AllFinite({dx, dy, dz})) return;
    qvx7_SpaceGo(nullptr, dx, dy, dz, false);
}
