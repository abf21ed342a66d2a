// Object names and lookups.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/model_records.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_name_index.h"
#include "scene/objects/human_ops.h"

Human *qvx7_GetHumanByName(const char *name)
{
    if (!name) return nullptr;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (qvx7_EqualString(gObjects[i].name, name)) return &gObjects[i];
    return nullptr;
}

// The name of number n: the base, cut so that base and number fit the name field, then n.
static void NumberedName(const char *base, uint32_t n, char out[kHumanNameSize])
{
    char number[16];
    const int digits = snprintf(number, sizeof number, "%u", n);
    snprintf(out, kHumanNameSize, "%.*s%s", kHumanNameSize - 1 - digits, base, number);
}

void qvx7_NoteHumanName(const char *name)
{
    gHumanNames.bearers[name]++;
}

void qvx7_ForgetHumanName(const char *name)
{
    auto it = gHumanNames.bearers.find(name);
    if (it != gHumanNames.bearers.end() && --it->second == 0) gHumanNames.bearers.erase(it);
    gHumanNames.takenBelow.clear();
}

void qvx7_ForgetAllHumanNames(void)
{
    gHumanNames.bearers.clear();
    gHumanNames.takenBelow.clear();
}

// The smallest n from 1 whose numbered name no object bears, searched from the number below which
// the base's names are known taken, so that objects made in a row cost one lookup each.
void qvx7_BuildFreeHumanNameByModelSignature(Human *object)
{
    if (!object) return;
    char base[256];
    snprintf(base, sizeof base, "%s", object->model->name);
    const size_t length = strlen(base);
    base[length >= 4 ? length - 4 : 0] = '\0';
    uint32_t &n = gHumanNames.takenBelow[base];
    if (n == 0) n = 1;
    for (;; n++) {
        NumberedName(base, n, object->name);
        if (!gHumanNames.bearers.count(object->name)) break;
    }
    n++;
    qvx7_NoteHumanName(object->name);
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
    if (qvx7_HumanNameAlreadyUsed(object)) {
        memcpy(object->name, old, sizeof old);
        return;
    }
    qvx7_ForgetHumanName(old);
    qvx7_NoteHumanName(object->name);
}
