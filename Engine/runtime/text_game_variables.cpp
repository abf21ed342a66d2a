// The typed variable store: named text, integer, float and boolean values in a global list and in
// each object's own list.
#include "runtime/text_game_variables.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/c_locale.h"
#include "runtime/text_helpers.h"

static GameVariable *qvx7_FindVariable(GameVariable *first, const char *name)
{
    // A linear walk along next in which the match is exact and case-sensitive. A null name matches
    // nothing, and of two records with the same name the earlier one is found.
    for (GameVariable *v = first; v; v = v->next)
        if (qvx7_EqualString(v->name, name))
            return v;
    return nullptr;
}

static GameVariable *qvx7_NewVariable(const char *name, void *storage, bool allocate, int type)
{
    GameVariable *v = qvx7_AllocateRecords<GameVariable>(1, "a game variable");
    // snprintf into the 68-byte field keeps at most 67 characters. A null name is stored as the
    // empty text.
    std::snprintf(v->name, sizeof v->name, "%s", name ? name : "");
    v->type = (uint8_t)type;
    // Only storage the store allocated is marked owned, so qvx7_ClearGameVariables leaves the
    // caller's storage with the caller.
    v->owned = allocate ? 1 : 0;
    v->value = allocate ? qvx7_AllocateZeroed(1, kVariableStorageSize, "a game variable's value") : storage;
    return v;
}

// Appends a new record at the end of the list that `link` starts.
static GameVariable *qvx7_AppendVariable(GameVariable **link, const char *name, void *storage,
                                         bool allocate, int type)
{
    // The walk goes over link fields rather than records. On an empty list the head pointer itself
    // is written; otherwise the last record's next is written.
    while (*link)
        link = &(*link)->next;
    *link = qvx7_NewVariable(name, storage, allocate, type);
    return *link;
}

GameVariable *qvx7_InstallVariablePointer(const char *name, void *storage, bool allocate, int type)
{
    // gGameVariables is only the list head, so the search starts after it. An existing name
    // returns its record unchanged, and the storage and type passed in are then ignored.
    GameVariable *found = qvx7_FindVariable(gGameVariables.next, name);
    if (found)
        return found;
    return qvx7_AppendVariable(&gGameVariables.next, name, storage, allocate, type);
}

int qvx7_InstallHumanVariablePointer(GameVariable **objectVariables, const char *name, void *storage,
                                     bool allocate, int type)
{
    // An existing record is left exactly as it was.
    if (qvx7_FindVariable(*objectVariables, name))
        return 1;
    GameVariable *v = qvx7_AppendVariable(objectVariables, name, storage, allocate, type);
    return v ? v->type : 0;
}

GameVariable *qvx7_GetHumanVarEntry(GameVariable *objectVariables, const char *name)
{
    return qvx7_FindVariable(objectVariables, name);
}

GameVariable *qvx7_GetVarEntry(const char *name)
{
    return qvx7_FindVariable(gGameVariables.next, name);
}

// The value of a record of a number type (integer, float, boolean) as a double.
static double qvx7_NumberValue(const GameVariable *v)
{
    // Only the three number types are read here, and every caller handles text before this call.
    switch (v->type) {
    case kVarInt:
        return *(const int32_t *)v->value;
    case kVarFloat:
        return *(const float *)v->value;
    case kVarBoolean:
        return *(const uint8_t *)v->value ? 1.0 : 0.0;
    }
    return 0.0;
}

// The global record of that name with storage, or null.
static GameVariable *qvx7_VariableToRead(const char *name)
{
    GameVariable *v = qvx7_GetVarEntry(name);
    // A record installed with null storage and no allocation counts as missing, so no getter reads
    // through a null value.
    return v && v->value ? v : nullptr;
}

int32_t qvx7_GetInt(const char *name)
{
    GameVariable *v = qvx7_VariableToRead(name);
    if (!v)
        return 0;
    if (v->type == kVarText) {  // the integer the text starts with
        // strtol reads the leading integer: "42abc" gives 42, and "abc" gives 0. The clamp matters
        // where long is wider than 32 bits.
        long n = std::strtol((const char *)v->value, nullptr, 10);
        return n > INT32_MAX ? INT32_MAX : (n < INT32_MIN ? INT32_MIN : (int32_t)n);
    }
    // A boolean gives 0 or 1. A float such as -2.9 gives -2.
    return (int32_t)qvx7_NumberValue(v);  // a float is truncated towards zero
}

float qvx7_GetFloat(const char *name)
{
    GameVariable *v = qvx7_VariableToRead(name);
    if (!v)
        return 0.0f;
    if (v->type == kVarText)
        return std::strtof((const char *)v->value, nullptr);
    return (float)qvx7_NumberValue(v);
}

bool qvx7_GetBoolean(const char *name)
{
    GameVariable *v = qvx7_VariableToRead(name);
    if (!v)
        return false;
    if (v->type == kVarText)
        return qvx7_StringToBoolean((const char *)v->value);
    // Any nonzero number is true, while a text is true only when it is exactly "true".
    return qvx7_NumberValue(v) != 0.0;
}

const char *qvx7_GetString(const char *name)
{
    static char shared[64];
    GameVariable *v = qvx7_VariableToRead(name);
    if (!v)
        return "";
    // A text record returns its own storage rather than a copy, so a later qvx7_SetString on that
    // name changes the returned text.
    switch (v->type) {
    case kVarText:
        return (const char *)v->value;
    case kVarInt:
        std::snprintf(shared, sizeof shared, "%d", *(int32_t *)v->value);
        return shared;
    case kVarFloat:
        qvx7_FormatC(shared, sizeof shared, "%f", *(float *)v->value);
        return shared;
    case kVarBoolean:
        std::snprintf(shared, sizeof shared, "%s", qvx7_BooleanToString(*(uint8_t *)v->value));
        return shared;
    }
    return "";
}

// The record to store into, or null when there is none or it has no storage.
static GameVariable *qvx7_VariableToSet(const char *name, int type)
{
    GameVariable *v = qvx7_GetVarEntry(name);
    if (!v || !v->value)
        return nullptr;
    // The type is set before the value is stored, so a record can change type. After qvx7_SetInt
    // on a text record, its bytes are read as an integer.
    v->type = (uint8_t)type;
    return v;
}

void qvx7_SetString(const char *name, const char *value)
{
    GameVariable *v = qvx7_VariableToSet(name, kVarText);
    // At most kVariableStorageSize - 1 = 31 characters are kept, plus the terminator. A null value
    // stores the empty text.
    if (v)  // never more than the store's own slot holds
        std::snprintf((char *)v->value, kVariableStorageSize, "%s", value ? value : "");
}

void qvx7_SetInt(const char *name, int32_t value)
{
    GameVariable *v = qvx7_VariableToSet(name, kVarInt);
    if (v)
        *(int32_t *)v->value = value;
}

void qvx7_SetFloat(const char *name, float value)
{
    GameVariable *v = qvx7_VariableToSet(name, kVarFloat);
    if (v)
        *(float *)v->value = value;
}

void qvx7_SetBoolean(const char *name, bool value)
{
    GameVariable *v = qvx7_VariableToSet(name, kVarBoolean);
    if (v)
        *(uint8_t *)v->value = value ? 1 : 0;
}

void qvx7_ClearGameVariables(GameVariable **list)
{
    GameVariable *v = *list;
    while (v) {
        // next is saved before the record is freed. Setting *list to null afterwards leaves the
        // head usable as an empty list.
        GameVariable *next = v->next;
        if (v->owned)
            std::free(v->value);
        std::free(v);
        v = next;
    }
    *list = nullptr;
}
