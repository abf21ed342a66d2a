// The bone-code table: four-digit codes that stand for level bones inside the level mesh, and their names.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "mesh/mesh_records.h"
#include "model/model_records.h"

enum { kBoneNameChars = 255 };  // longest bone name the table keeps; longer names are cut

// One entry: a code ("0000" to "9999", "None" for the root) and the bone name it stands for.
struct BoneCodeEntry {
    BoneCode code;
    char name[kBoneNameChars + 1];
};

// A code field as a string, safe even when the field lacks its terminator.
inline std::string qvx7_BoneCodeText(const BoneCode code) { return std::string(code, strnlen(code, sizeof(BoneCode))); }

// Start-up: the table with the one entry "None" / "None". Shut-down frees it.
void qvx7_InitBoneCodeTable(void);
void qvx7_FreeBoneCodeTable(void);

// The index of the table entry to use for a bone name, adding one when needed. With reuse an entry
// that has the name is returned; without, "_" is appended to the name until no entry has it, and the
// entry keeps the extended name. A new entry takes the smallest code not in use. Returns -1, adding
// nothing, when all 10000 codes are taken or the name cannot be extended within the name field.
int32_t qvx7_FindFreeBoneCodeAndAddToList(const char *name, bool reuse);

// The code of the first entry with the name, or "None". The text lives in the table (or is constant)
// and stays valid until the table changes.
const char *qvx7_GetFourCharCodeFromBoneName(const char *name);

// The name of the first entry with the code, or the code itself when no entry has it.
const char *qvx7_GetBoneNameFromFourCharCode(const char *code);

// The first level bone (in gBones order) with the code, or null. Valid until gBones changes.
Bone *qvx7_GetBoneFromFourCharCode(const char *code);

// Removes the entry of the code, unless a joint vertex other than vertex `keeper` still carries the
// code (keeper kNoIndex: any joint keeps it). The root entry is never removed.
void qvx7_DeleteBone(const char *code, uint32_t keeper);

// True when some joint vertex other than `keeper` carries the code.
bool qvx7_CodeHasOtherJoint(const char *code, uint32_t keeper);
