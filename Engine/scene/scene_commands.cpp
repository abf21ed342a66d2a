// Editor command bodies of the scene.
#include "scene/scene_commands.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "mesh/mesh_globals.h"
#include "model/model_cache.h"
#include "model/model_records.h"
#include "physics/object_body.h"
#include "physics/space_go.h"
#include "runtime/c_locale.h"
#include "runtime/loop/loop_globals.h"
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

char *qvx7_GetObjectInfo_s_s(const char *name)
{
    const Human *o = qvx7_GetHumanByName(name);
    if (!o) return strdup("");
    const float *p = o->position, *r = o->rotation, *s = o->model->scale;
    char text[1024];
    qvx7_FormatC(text, sizeof text, "%s\n%f,%f,%f\n%f,%f,%f\n%f,%f,%f\n", o->name, p[0], p[1], p[2], r[0], r[1], r[2],
                 100 * s[0], 100 * s[1], 100 * s[2]);
    return strdup(text);
}

// Reads "x,y,z\n" in the C locale into v; false at the first field that is not there.
static bool ReadTriple(const char *&at, float v[3])
{
    for (int a = 0; a < 3; a++) {
        char *end;
        const double value = qvx7_ReadRealC(at, &end);
        if (end == at) return false;
        v[a] = std::isfinite(value) ? (float)value : 0.0f;
        at = end;
        if (*at != (a < 2 ? ',' : '\n')) return a == 2;
        at++;
    }
    return true;
}

void qvx7_SetObjectInfo_2s(const char *name, const char *text)
{
    Human *o = qvx7_GetHumanByName(name);
    if (!o || !text) return;
    const char *at = text;
    while (*at && isspace((unsigned char)*at)) at++;
    const char *wordEnd = at;
    while (*wordEnd && !isspace((unsigned char)*wordEnd)) wordEnd++;
    const std::string newName(at, wordEnd);
    at = *wordEnd ? wordEnd + 1 : wordEnd;
    float size[3] = {0, 0, 0};
    if (ReadTriple(at, o->position) && ReadTriple(at, o->rotation)) ReadTriple(at, size);
    if (!newName.empty()) qvx7_RenameHuman(o, newName.c_str());
    Model *m = o->model;
    float s[3];
    for (int a = 0; a < 3; a++) s[a] = size[a] > 0 ? 0.01f * size[a] : m->scale[a];
    qvx7_ScaleModelTo(o, m, s[0] / m->scale[0], s[1] / m->scale[1], s[2] / m->scale[2], false);
    memcpy(m->scale, s, sizeof s);
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
    gSendUpdateEntityEvent = 1;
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
