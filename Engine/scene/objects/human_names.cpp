// Object names and lookups.
#include <cstdio>
#include <cstring>

#include "model/model_records.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_ops.h"

Human *qvx7_GetHumanByNumber1(int32_t n)
{
    if (n < 1 || (uint32_t)n > gNumObjects) return nullptr;
    return &gObjects[n - 1];
}

Human *qvx7_GetHumanByName(const char *name)
{
    if (!name) return nullptr;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (qvx7_EqualString(gObjects[i].name, name)) return &gObjects[i];
    return nullptr;
}

void qvx7_BuildFreeHumanNameByModelSignature(Human *object)
{
    if (!object) return;
    char base[256];
    snprintf(base, sizeof base, "%s", object->model->name);
    const size_t length = strlen(base);
    base[length >= 4 ? length - 4 : 0] = '\0';
    object->name[0] = '\0';
    for (uint32_t n = 1;; n++) {
        char number[16];
        const int digits = snprintf(number, sizeof number, "%u", n);
        const int room = kHumanNameSize - 1 - digits;
        char candidate[kHumanNameSize];
        snprintf(candidate, sizeof candidate, "%.*s%s", room, base, number);
        if (!qvx7_GetHumanByName(candidate)) {
            memcpy(object->name, candidate, sizeof candidate);
            return;
        }
    }
}

bool qvx7_HumanNameAlreadyUsed(const Human *object)
{
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (&gObjects[i] != object && qvx7_EqualString(gObjects[i].name, object->name)) return true;
    return false;
}

void qvx7_RenameHuman(Human *object, const char *name)
{
    char old[kHumanNameSize];
    memcpy(old, object->name, sizeof old);
    snprintf(object->name, sizeof object->name, "%s", name ? name : "");
    if (qvx7_HumanNameAlreadyUsed(object)) memcpy(object->name, old, sizeof old);
}
