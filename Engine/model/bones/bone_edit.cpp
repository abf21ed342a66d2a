// Making level bones from vertices, attaching vertices to them and selecting by bone (editor command bodies).
#include "model/bones/bone_edit.h"

#include <cstring>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_select.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_level.h"
#include "model/bones/model_bones.h"
#include "model/model_globals.h"
#include "model/files/text_lines.h"
#include "runtime/shell/keyboard.h"
#include "runtime/text_helpers.h"

uint32_t qvx7_SingleVertexSelected(void)
{
    uint32_t found = kNoIndex;
    for (uint32_t i = 0; i < gNumVertices; i++) {
        if (!gVertices[i].selected) continue;
        if (found != kNoIndex) return kNoIndex;
        found = i;
    }
    return found;
}

// A bone made (again) at a joint: its box shrinks to the joint, its rest orientation and scale reset.
static void ResetBoneAtJoint(Bone *bone, const MeshVertex &joint)
{
    const float position[3] = {joint.x, joint.y, joint.z};
    memcpy(&bone->meshBox[0], position, sizeof position);
    memcpy(&bone->meshBox[3], position, sizeof position);
    qvx7_IdentityMatrix(bone->restMatrix);
    qvx7_IdentityMatrix(bone->inverseRestMatrix);
    bone->boxScale[0] = bone->boxScale[1] = bone->boxScale[2] = 1;
}

void qvx7_MakeBoneFromVertex_2s(const char *name, const char *parentName)
{
    uint32_t v = qvx7_SingleVertexSelected();
    if (v == kNoIndex || !name) return;
    if (qvx7_EqualString(name, "None")) {
        gVertices[v].isBoneJoint = 0;
        qvx7_CopyField(gVertices[v].boneCode, sizeof(BoneCode), "None");
        return;
    }
    // A name a level bone, and so the mesh file's load, would cut could stand for another bone once
    // stored: refused whole.
    if (!qvx7_NameLineFits(name, sizeof(Bone::name))) return;
    int32_t entry = qvx7_FindFreeBoneCodeAndAddToList(name, true);
    if (entry < 0) return;  // every code is in use
    const BoneCodeEntry &assigned = boneTable[entry];
    gVertices[v].isBoneJoint = 1;
    qvx7_CopyField(gVertices[v].boneCode, sizeof(BoneCode), assigned.code);
    qvx7_CopyField(gVertices[v].parentBoneCode, sizeof(BoneCode), qvx7_GetFourCharCodeFromBoneName(parentName));
    Bone *bone = qvx7_GetBoneFromFourCharCode(assigned.code);
    if (!bone) {
        uint32_t appended = qvx7_AppendLevelBone(assigned.code, assigned.name);  // gBones may move
        bone = &gBones[appended];
    }
    ResetBoneAtJoint(bone, gVertices[v]);
}

void qvx7_AttachVertexToBone_s(const char *name)
{
    const char *code = qvx7_GetFourCharCodeFromBoneName(name);
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].selected && !gVertices[i].isBoneJoint)
            qvx7_CopyField(gVertices[i].boneCode, sizeof(BoneCode), code);
}

void qvx7_SelectMeshAttachedToBone_s(const char *name)
{
    qvx7_SelectOfBone(qvx7_GetFourCharCodeFromBoneName(name));
}

void qvx7_SelectMeshBone_s(const char *name)
{
    const char *code = qvx7_GetFourCharCodeFromBoneName(name);
    for (uint32_t i = 0; i < gNumVertices; i++) {
        MeshVertex &v = gVertices[i];
        if (!qvx7_IsKeyDown(kShiftKey)) v.selected = 0;
        if (v.isBoneJoint && qvx7_EqualString(v.boneCode, code)) v.selected = 1;
    }
}
