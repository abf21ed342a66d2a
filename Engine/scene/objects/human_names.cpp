// Object names and lookups.
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/model_records.h"
#include "runtime/lua/lua_output.h"
#include "runtime/text_helpers.h"
#include "scene/objects/human_name_index.h"
#include "scene/objects/human_ops.h"

// By the whole name: a longer name that begins with an object's name is another name, and finding the
// object by it would let a script move or delete the wrong one.
Human *qvx7_GetHumanByName(const char *name)
{
    if (!name) return nullptr;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (strcmp(gObjects[i].name, name) == 0) return &gObjects[i];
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
    gHumanNames.bearers.Add(name);
}

// The base's mark comes down to n when the freed name is the base's numbered name n below it.
static void LowerMark(std::pair<const std::string, uint32_t> &mark, uint32_t n, const char *freed)
{
    char name[kHumanNameSize];
    NumberedName(mark.first.c_str(), n, name);
    if (n < mark.second && strcmp(name, freed) == 0) mark.second = n;
}

// A freed name may be the numbered name of several bases ("a12": base "a" with 12, base "a1" with
// 2), one for each number read off its end. A name shorter than the field was made from a whole
// base, which the index finds; a name that fills the field may come from any longer base cut to
// fit, so every mark is looked at then.
static void LowerMarksOfFreedName(const char *freed)
{
    const size_t length = strlen(freed);
    uint64_t n = 0, scale = 1;
    for (size_t digits = 1; digits <= 10 && digits <= length && isdigit((unsigned char)freed[length - digits]); digits++) {
        n += scale * (uint64_t)(freed[length - digits] - '0');
        scale *= 10;
        if (n == 0 || n > UINT32_MAX) continue;
        if (length < kHumanNameSize - 1) {
            auto mark = gHumanNames.takenBelow.find(std::string(freed, length - digits));
            if (mark != gHumanNames.takenBelow.end()) LowerMark(*mark, (uint32_t)n, freed);
        } else {
            for (auto &mark : gHumanNames.takenBelow) LowerMark(mark, (uint32_t)n, freed);
        }
    }
}

void qvx7_ForgetHumanName(const char *name)
{
    if (gHumanNames.bearers.Drop(name)) LowerMarksOfFreedName(name);
}

void qvx7_ForgetAllHumanNames(void)
{
    gHumanNames.bearers.Clear();
    gHumanNames.takenBelow.clear();
}

// The smallest n from 1 whose numbered name no object bears, searched from the number below which
// the base's names are known taken, so that objects made in a row cost one lookup each, renamed or
// not.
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
        if (gHumanNames.bearers.AddIfFree(object->name)) break;  // free, and now borne once
    }
    n++;
}

bool qvx7_HumanNameAlreadyUsed(const Human *object)
{
    // Most names asked about are free, and the index says so without a walk.
    if (!gHumanNames.bearers.Contains(object->name)) return false;
    for (uint32_t i = 0; i < gNumObjects; i++)
        if (&gObjects[i] != object && qvx7_EqualString(gObjects[i].name, object->name)) return true;
    return false;
}

bool qvx7_RenameHuman(Human *object, const char *name)
{
    if (!name) name = "";
    // A longer name would be cut to the field, and two names that begin alike would become one.
    if (strlen(name) >= sizeof object->name) {
        qvx7_MessageAboutQuotedObject("-- Not renamed: an object name has at most 35 characters:", name);
        return false;
    }
    char old[kHumanNameSize];
    memcpy(old, object->name, sizeof old);
    snprintf(object->name, sizeof object->name, "%s", name);
    // The same name: nothing changes. A level script gives every object it makes the name it has.
    if (strcmp(old, object->name) == 0) return true;
    if (qvx7_HumanNameAlreadyUsed(object)) {
        memcpy(object->name, old, sizeof old);
        qvx7_MessageAboutQuotedObject("-- Not renamed: another object bears the name", name);
        return false;
    }
    qvx7_ForgetHumanName(old);
    qvx7_NoteHumanName(object->name);
    return true;
}
