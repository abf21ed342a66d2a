// The typed variable store: named text, integer, float and boolean values in a global list and in
// each object's own list.
#pragma once

#include <cstdint>

enum { kVarText = 0, kVarInt = 1, kVarFloat = 2, kVarBoolean = 3 };

// Bytes of storage the store allocates for a value; a stored text keeps at most 31 characters.
constexpr int kVariableStorageSize = 32;

struct GameVariable {
    char name[68];
    void *value;    // the value's storage
    uint8_t owned;  // 1 when the store allocated kVariableStorageSize bytes for the value
    uint8_t type;   // kVarText, kVarInt, kVarFloat or kVarBoolean
    GameVariable *next;
};

// Returns the global record of that name when there is one; otherwise appends a record with the
// name (cut to 67 characters), the type and either newly allocated zeroed storage (allocate) or the
// given storage, and returns it.
GameVariable *qvx7_InstallVariablePointer(const char *name, void *storage, bool allocate, int type);

// The same for an object's own list, given as the address of the object's `variables` field.
// Returns 1 when the name was already listed, else the new record's type.
int qvx7_InstallHumanVariablePointer(GameVariable **objectVariables, const char *name, void *storage,
                                     bool allocate, int type);

// The record of that name in an object's own list, or null.
GameVariable *qvx7_GetHumanVarEntry(GameVariable *objectVariables, const char *name);

// The first global record of that name, or null.
GameVariable *qvx7_GetVarEntry(const char *name);

// Values converted by type; a missing record gives 0, 0.0, false or the empty text. The integer,
// float and boolean forms of qvx7_GetString share one buffer that the next call overwrites.
int32_t qvx7_GetInt(const char *name);
float qvx7_GetFloat(const char *name);
bool qvx7_GetBoolean(const char *name);
const char *qvx7_GetString(const char *name);

// Store a value into an existing record's storage and set its type; nothing when there is none.
void qvx7_SetString(const char *name, const char *value);
void qvx7_SetInt(const char *name, int32_t value);
void qvx7_SetFloat(const char *name, float value);
void qvx7_SetBoolean(const char *name, bool value);

// Frees every record of a list (and the storage the store allocated); the list is empty afterwards.
void qvx7_ClearGameVariables(GameVariable **list);
