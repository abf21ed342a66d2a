// Turning a rotation further about three axes in turn, composed as the engine's quaternions.
#pragma once

#include "runtime/qvx_types.h"

// R(axes[2], degrees[2]) . R(axes[1], degrees[1]) . R(axes[0], degrees[0]) . q, each R the right-handed
// rotation about a unit axis. The engine's quaternions are conjugates, so each turn multiplies q on the
// right by (axis sin(-theta/2), cos(-theta/2)), the first axis first.
Quaternion qvx7_TurnAboutAxes(Quaternion q, const Vector3 axes[3], const float degrees[3]);
