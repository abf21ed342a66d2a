// The rest orientation and box scale of the level bones, set from angles or turned further.
#include "model/bones/bone_rest.h"

#include "model/bones/bone_boxes.h"
#include "model/bones/bone_codes.h"
#include "model/bones/bone_level.h"
#include "model/bones/bone_turn.h"
#include "model/bones/model_bones.h"
#include "runtime/math/math_quaternion.h"

void qvx7_SetMeshBoneRotationAndScale_s6f(const char *name, float rx, float ry, float rz, float sx, float sy,
                                          float sz)
{
    Bone *bone = qvx7_GetLevelBoneByName(name);
    const float scale[3] = {sx, sy, sz};
    // The scale array is built first so the check sees all three values. A missing bone or a
    // refused scale returns before anything is written, so neither the box scale nor the rest
    // rotation changes.
    if (!bone || !qvx7_MeshBoneTakesBoxScale(bone, scale)) return;
    bone->boxScale[0] = sx;
    bone->boxScale[1] = sy;
    bone->boxScale[2] = sz;
    // The rotation comes after the scale; qvx7_SetBoneRestRotation also rebuilds
    // inverseRestMatrix.
    qvx7_SetBoneRestRotation(bone, rx, ry, rz);
}

void qvx7_HandleBoneTransforms2(const char *code, float ax, float ay, float az)
{
    Bone *bone = qvx7_GetBoneFromFourCharCode(code);
    if (!bone) return;
    static const Vector3 kWorldAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const float degrees[3] = {ax, ay, az};
    // The current rest matrix becomes a quaternion and is turned further about world X, then Y,
    // then Z. For example, degrees (90, 0, 0) add one 90 degree turn about X on top of the
    // existing rest.
    Quaternion q = qvx7_TurnAboutAxes(qvx7_QuaternionFromMatrix(bone->restMatrix), kWorldAxes, degrees);
    qvx7_MatrixFromQuaternion(q.x, q.y, q.z, q.w, bone->restMatrix);
    // The inverse is rebuilt from the new rest matrix so that the pair stays matched.
    qvx7_ComputeInverseMatrix(bone->restMatrix, bone->inverseRestMatrix);
}
