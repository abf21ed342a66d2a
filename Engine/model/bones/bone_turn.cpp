// Turning a rotation further about three axes in turn, composed as the engine's quaternions.
#include "model/bones/bone_turn.h"

#include <cmath>

#include "runtime/math/math_angles.h"
#include "runtime/math/math_quaternion.h"

Quaternion qvx7_TurnAboutAxes(Quaternion q, const Vector3 axes[3], const float degrees[3])
{
    for (int k = 0; k < 3; k++) {
        double half = -(degrees[k] / kDegreesPerRadian) / 2.0;
        float s = (float)std::sin(half);
        Quaternion turn = {axes[k].x * s, axes[k].y * s, axes[k].z * s, (float)std::cos(half)};
        q = qvx7_MultiplyQuaternions(q, turn);
    }
    return q;
}
