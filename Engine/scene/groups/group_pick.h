// Picking the entry of a group that a line segment meets first.
#pragma once

#include "physics/entity_records.h"
#include "runtime/qvx_types.h"

// The member whose box the segment from a to b enters nearest to a (the first on equal distances):
// objects that are not HUD objects (in the running game only those that collide), lights that are on
// while the editor shows lights, particle systems and sound emitters; none when no box is met.
// Objects' entries take their model's current box first.
Entity *qvx7_GetGroupEntityFromLineIntersection(Group *group, Vector3 a, Vector3 b);
