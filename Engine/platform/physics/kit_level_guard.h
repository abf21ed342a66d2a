// The passes after each sub-step that keep moving bodies from passing through the level's faces and
// within the world's limits. The update runs them; they are declared apart from the kit's records so
// that the benchmarks can time them alone.
#pragma once

#include "platform/physics/physics_kit.h"

namespace kitcore {

// Every awake moving body whose leaf centre crossed a face of a static tree in the sub-step just
// made is put back just short of that face (kit_level_guard.cpp).
void stopFaceCrossings(NewtonWorld *w);

// Every moving body whose state is not finite, or beyond the world's limits, is put back where the
// sub-step began and stopped (kit_limits.cpp).
void stopRunaways(NewtonWorld *w);

}  // namespace kitcore
