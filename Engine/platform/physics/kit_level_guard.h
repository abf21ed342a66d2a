// The pass after each sub-step that keeps moving bodies from passing through the level's faces. The
// update runs it; it is declared apart from the kit's records so that the benchmarks can time it
// alone.
#pragma once

#include "platform/physics/physics_kit.h"

namespace kitcore {

// Every awake moving body whose leaf centre crossed a face of a static tree in the sub-step just
// made is put back just short of that face (kit_level_guard.cpp).
void stopFaceCrossings(NewtonWorld *w);

}  // namespace kitcore
