// Conversions between Euler angles and quaternions through the physics kit's Euler operations.
#include "model/animation/animation_euler.h"

#include "model/bones/model_bones.h"
#include "platform/physics/physics_kit.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_quaternion.h"

// Degrees are divided by kDegreesPerRadian into radians, the kit builds a rotation matrix from
// them, and that matrix is turned into the quaternion.
Quaternion qvx7_QuaternionFromEulerAngles(float x, float y, float z)
{
    const float radians[3] = {float(x / kDegreesPerRadian), float(y / kDegreesPerRadian),
                              float(z / kDegreesPerRadian)};
    float m[16];
    NewtonSetEulerAngle(radians, m);  // the kit's row layout equals the GL column layout
    return qvx7_QuaternionFromMatrix(m);
}

// Runs the other way: the quaternion becomes a matrix, the kit reads its Euler angles in radians,
// and each is scaled to degrees.
void qvx7_EulerAnglesFromQuaternion(Quaternion q, float *x, float *y, float *z)
{
    float m[16];
    // Starting from the identity gives every one of the 16 slots a defined value, whatever the
    // quaternion call writes.
    qvx7_IdentityMatrix(m);
    qvx7_MatrixFromQuaternion(q.x, q.y, q.z, q.w, m);
    float radians[3];
    NewtonGetEulerAngle(m, radians);
    *x = float(radians[0] * kDegreesPerRadian);
    *y = float(radians[1] * kDegreesPerRadian);
    *z = float(radians[2] * kDegreesPerRadian);
}

// Converting once here lets RunMorph slerp toward targetQuaternion without rebuilding it from the
// angles every frame.
void qvx7_SetupAnimationQuaternions(Animation *animation)
{
    for (uint32_t i = 0; i < animation->numInstructions; i++) {
        AnimationInstruction *ins = &animation->instructions[i];
        Quaternion q = qvx7_QuaternionFromEulerAngles(ins->targetRotation[0], ins->targetRotation[1],
                                                      ins->targetRotation[2]);
        ins->targetQuaternion[0] = q.x;
        ins->targetQuaternion[1] = q.y;
        ins->targetQuaternion[2] = q.z;
        ins->targetQuaternion[3] = q.w;
    }
}
