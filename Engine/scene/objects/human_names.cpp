// Object names and lookups.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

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

// The name of number n: the base, cut so that base and number fit the name field, then n.
static void NumberedName(const char *base, uint32_t n, char out[kHumanNameSize])
{
    char number[16];
    const int digits = snprintf(number, sizeof number, "%u", n);
    snprintf(out, kHumanNameSize, "%.*s%s", kHumanNameSize - 1 - digits, base, number);
}

// The smallest n from 1 whose numbered name no object bears. Instead of looking every candidate up
// among all objects, each object's name is matched against the numbered names it could be (one per
// split of its trailing digits), so a new object costs one walk over the objects.
void qvx7_BuildFreeHumanNameByModelSignature(Human *object)
{
    if (!object) return;
    char base[256];
    snprintf(base, sizeof base, "%s", object->model->name);
    const size_t length = strlen(base);
    base[length >= 4 ? length - 4 : 0] = '\0';
    object->name[0] = '\0';
    const size_t baseLength = strlen(base);
    std::vector<bool> taken(gNumObjects + 2);
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const char *name = gObjects[i].name;
        const size_t end = strlen(name);
        size_t k = end;
        while (k > 0 && isdigit((unsigned char)name[k - 1]) && end - k < 10) {
            k--;
            const size_t digits = end - k;
            const size_t kept = baseLength < kHumanNameSize - 1 - digits ? baseLength : kHumanNameSize - 1 - digits;
            if (name[k] == '0' || k != kept || memcmp(name, base, k) != 0) continue;
            const unsigned long n = strtoul(name + k, nullptr, 10);
            if (n < taken.size()) taken[n] = true;
        }
    }
    uint32_t n = 1;
    while (taken[n]) n++;
    NumberedName(base, n, object->name);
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
