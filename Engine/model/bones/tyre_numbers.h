// The brake and steer a wheel bone's tyre takes as given, for every route that sets them: the
// script's setter and the binary model file's reader alike.
#pragma once

#include <cmath>

#include "runtime/math/math_scalar.h"

// Whether a tyre brakes with this brake as given: the tyre callback applies it as a share of the
// tyre's largest brake, from 0 to 1, so one outside that would read back as a brake the tyre never
// applies. The same before the object is a vehicle.
inline bool qvx7_VehicleTyreTakesBrake(float brake) { return brake >= 0 && brake <= 1; }

// Whether a tyre steers by this steer as given: the tyre callback hands it to the physics as a turn
// in radians, so it is 0 or a normal float from -pi to pi. The same before the object is a vehicle.
inline bool qvx7_VehicleTyreTakesSteer(float steer)
{
    return qvx7_ZeroOrNormal(steer) && std::fabs(steer) <= (float)M_PI;
}
