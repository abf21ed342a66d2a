// The level's own bones (gBones): appending, finding by name and removing with their joint vertex.
#include "model/bones/bone_level.h"

#include <cstdlib>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "model/bones/bone_codes.h"
#include "model/bones/model_bones.h"
#include "model/model_globals.h"
#include "model/files/text_lines.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"

// The record is appended at the end of gBones, so its index is the new count minus one; pointers
// into gBones taken before this call may be stale.
uint32_t qvx7_AppendLevelBone(const char *code, const char *name)
{
    Bone &bone = qvx7_AppendRecord(gBones, gNumBones, "the level bones");
    qvx7_CopyField(bone.code, sizeof bone.code, code);
    qvx7_CopyField(bone.name, sizeof bone.name, name);
    return gNumBones - 1;
}

void qvx7_KeepOnlyLevelRootBone(void)
{
    if (!gNumBones) return;
    // If realloc fails to shrink, the larger block stays in use; only the count drops to 1.
    if (gNumBones > 1) {
        gNumBones = 1;
        Bone *kept = static_cast<Bone *>(realloc(gBones, sizeof(Bone)));
        if (kept) gBones = kept;
    }
    qvx7_InitBone(&gBones[0], nullptr, "None");
    qvx7_CopyField(gBones[0].code, sizeof gBones[0].code, "None");
}

Bone *qvx7_GetLevelBoneByName(const char *name)
{
    // Comparing up to the field's size minus one lets a longer name match the bone holding its cut
    // form.
    for (uint32_t b = 0; name && b < gNumBones; b++)
        if (strncmp(gBones[b].name, name, sizeof gBones[b].name - 1) == 0) return &gBones[b];
    return nullptr;
}

void qvx7_RemoveLevelBone(const char *code)
{
    // Starting at 1 keeps the root. For example, with 5 bones and a match at b = 2, bones 3 and 4
    // move down.
    for (uint32_t b = 1; b < gNumBones; b++) {
        if (!qvx7_EqualString(gBones[b].code, code)) continue;
        memmove(&gBones[b], &gBones[b + 1], (gNumBones - b - 1) * sizeof(Bone));
        gNumBones--;
        return;
    }
}

void qvx7_RemoveBoneOfJointVertex(uint32_t v)
{
    if (v >= gNumVertices || !gVertices[v].isBoneJoint) return;
    BoneCode code;
    memcpy(code, gVertices[v].boneCode, sizeof code);
    // This check is needed before removing the level bone, not only before deleting the table
    // entry.
    if (qvx7_CodeHasOtherJoint(code, v)) return;
    qvx7_RemoveLevelBone(code);
    qvx7_DeleteBone(code, v);
}
