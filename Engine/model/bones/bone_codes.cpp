// The bone-code table: codes of level bones and their names, lookups both ways, choosing and freeing codes.
#include "model/bones/bone_codes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mesh/mesh_globals.h"
#include "model/model_globals.h"
#include "model/files/text_lines.h"
#include "runtime/allocate.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"

enum { kNumCodes = 10000 };

void qvx7_InitBoneCodeTable(void)
{
    free(boneTable);
    boneTable = qvx7_AllocateRecords<BoneCodeEntry>(1, "the bone-code table");
    memcpy(boneTable[0].code, "None", sizeof(BoneCode));
    qvx7_CopyField(boneTable[0].name, sizeof boneTable[0].name, "None");
    gNumAssignments = 1;
}

void qvx7_FreeBoneCodeTable(void)
{
    free(boneTable);
    boneTable = nullptr;
    gNumAssignments = 0;
}

// ---------------------------------------------------------------- lookups

// A name matches an entry when the entry holds it as the table would store it (cut to the field).
static bool NameMatches(const BoneCodeEntry &entry, const char *name)
{
    return strncmp(entry.name, name, kBoneNameChars) == 0;
}

static int32_t FindName(const char *name)
{
    for (uint32_t i = 0; i < gNumAssignments; i++)
        if (NameMatches(boneTable[i], name)) return (int32_t)i;
    return -1;
}

static int32_t FindCode(const char *code)
{
    for (uint32_t i = 0; code && i < gNumAssignments; i++)
        if (qvx7_EqualString(boneTable[i].code, code)) return (int32_t)i;
    return -1;
}

const char *qvx7_GetFourCharCodeFromBoneName(const char *name)
{
    int32_t i = name ? FindName(name) : -1;
    return i < 0 ? "None" : boneTable[i].code;
}

const char *qvx7_GetBoneNameFromFourCharCode(const char *code)
{
    int32_t i = FindCode(code);
    return i < 0 ? code : boneTable[i].name;
}

Bone *qvx7_GetBoneFromFourCharCode(const char *code)
{
    for (uint32_t b = 0; code && b < gNumBones; b++)
        if (qvx7_EqualString(gBones[b].code, code)) return &gBones[b];
    return nullptr;
}

// ---------------------------------------------------------------- choosing a code

// The number 0..9999 a code stands for, or -1 for a code that is not four digits.
static int32_t CodeNumber(const char *code)
{
    int32_t n = 0;
    for (int k = 0; k < 4; k++) {
        if (code[k] < '0' || code[k] > '9') return -1;
        n = n * 10 + (code[k] - '0');
    }
    return code[4] == '\0' ? n : -1;
}

// The smallest code not in use, counting from "0000" upwards; -1 when all are taken. One pass marks the
// codes in use, which picks the same code as trying every candidate against the whole table.
static int32_t SmallestFreeCode(void)
{
    std::vector<bool> used(kNumCodes, false);
    for (uint32_t i = 0; i < gNumAssignments; i++) {
        int32_t n = CodeNumber(boneTable[i].code);
        if (n >= 0) used[n] = true;
    }
    for (int32_t n = 0; n < kNumCodes; n++)
        if (!used[n]) return n;
    return -1;
}

int32_t qvx7_FindFreeBoneCodeAndAddToList(const char *name, bool reuse)
{
    if (!name) return -1;
    std::string wanted(name, strnlen(name, kBoneNameChars));
    for (int32_t found = FindName(wanted.c_str()); found >= 0; found = FindName(wanted.c_str())) {
        if (reuse) return found;
        if (wanted.size() >= kBoneNameChars) return -1;  // no room left for another "_"
        wanted += '_';
    }
    int32_t code = SmallestFreeCode();
    if (code < 0) return -1;
    BoneCodeEntry &entry = qvx7_AppendRecord(boneTable, gNumAssignments, "the bone-code table");
    snprintf(entry.code, sizeof entry.code, "%04d", (int)code);
    qvx7_CopyField(entry.name, sizeof entry.name, wanted.c_str());
    return (int32_t)gNumAssignments - 1;
}

// ---------------------------------------------------------------- removing a code

bool qvx7_CodeHasOtherJoint(const char *code, uint32_t keeper)
{
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (i != keeper && gVertices[i].isBoneJoint && qvx7_EqualString(gVertices[i].boneCode, code)) return true;
    return false;
}

void qvx7_DeleteBone(const char *code, uint32_t keeper)
{
    int32_t i = FindCode(code);
    if (i <= 0 || qvx7_CodeHasOtherJoint(code, keeper)) return;
    memmove(&boneTable[i], &boneTable[i + 1], (gNumAssignments - i - 1) * sizeof(BoneCodeEntry));
    gNumAssignments--;
}
