// Bone records: defaults, rest rotation and tree depths.
#include "model/bones/model_bones.h"

#include <cstring>

#include "model/files/text_lines.h"
#include "platform/physics/physics_kit.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_quaternion.h"

void qvx7_IdentityMatrix(float m[16])
{
    // Diagonal entries 0, 5, 10 and 15 are those with row equal to column in a 16-float 4x4
    // matrix.
    memset(m, 0, 16 * sizeof(float));
    m[0] = m[5] = m[10] = m[15] = 1;
}

void qvx7_InitBone(Bone *bone, Model *model, const char *name)
{
    // Clearing the whole record first leaves every field not set below at zero, including depth
    // and numChildren.
    memset(bone, 0, sizeof *bone);
    bone->model = model;
    qvx7_CopyField(bone->name, sizeof bone->name, name);
    bone->axisX[0] = bone->axisY[1] = bone->axisZ[2] = 1;
    bone->visible = 1;
    bone->ragdollBody = 1;
    bone->flexible = 1;
    bone->boxScale[0] = bone->boxScale[1] = bone->boxScale[2] = 1;
    qvx7_IdentityMatrix(bone->restMatrix);
    qvx7_IdentityMatrix(bone->inverseRestMatrix);
}

void qvx7_SetBoneRestRotation(Bone *bone, float ax, float ay, float az)
{
    // Each angle is divided by kDegreesPerRadian, because the kit takes radians.
    const float radians[3] = {float(ax / kDegreesPerRadian), float(ay / kDegreesPerRadian),
                              float(az / kDegreesPerRadian)};
    // The kit's row layout equals the GL column layout, so its matrix is used as it comes.
    NewtonSetEulerAngle(radians, bone->restMatrix);
    qvx7_IdentityMatrix(bone->inverseRestMatrix);
    qvx7_ComputeInverseMatrix(bone->restMatrix, bone->inverseRestMatrix);
}

static void SetDepths(Model *model, uint32_t bone, int32_t depth)
{
    Bone *b = &model->bones[bone];
    b->depth = depth;
    // Bones are indexed 0 to numBones, so an acyclic tree needs depths of at most numBones. With
    // numBones 3, depths run 0 to 3 and the walk stops there, which ends any cycle.
    if (uint32_t(depth) >= model->numBones) return;
    for (uint32_t i = 0; i < b->numChildren; i++)
        if (b->children[i] <= model->numBones) SetDepths(model, b->children[i], depth + 1);
}

void qvx7_CalculateBoneDepthsRecursively(Model *model, uint32_t bone, int32_t depth)
{
    // A negative depth is refused here; in the unsigned cap check inside SetDepths it would become
    // a huge value.
    if (!model || bone > model->numBones || depth < 0) return;
    SetDepths(model, bone, depth);
}

void qvx7_BoxCorners(const float lo[3], const float hi[3], float c[8][3])
{
    // x[0] is lo and x[1] is hi, so pick chooses lo or hi per axis. For example, corner 2 picks
    // {1,1,1}, which is all of hi. Corners 0 to 3 lie on the z = hi face and corners 4 to 7 on z =
    // lo.
    const float *x[2] = {lo, hi};
    // (x0,y0,z1) (x0,y1,z1) (x1,y1,z1) (x1,y0,z1) (x0,y0,z0) (x0,y1,z0) (x1,y1,z0) (x1,y0,z0)
    static const int pick[8][3] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1},
                                   {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    for (int k = 0; k < 8; k++)
        for (int a = 0; a < 3; a++) c[k][a] = x[pick[k][a]][a];
}
