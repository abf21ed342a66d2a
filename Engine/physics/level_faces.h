// Which level triangles are solid: the faces that the level body and the box tree are made of.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"

// The largest corner coordinate, in either sign, of a solid face: up to it the squared length of the
// cross product of two sides stays finite in float, which the solver's face normals need. A face
// beyond it (or with a corner that is not a finite number) would make the solver's whole level
// non-solid and collapse the box tree to its root.
const float kLargestSolidCoordinate = 1e8f;

// True when each corner names an existing vertex whose coordinates are finite and within
// kLargestSolidCoordinate.
bool qvx7_IsSolidLevelFace(const MeshTriangle &t);

// When some level triangles have existing corners but are not solid, one console line saying how many
// were left out of the level's collision. Triangles naming missing vertices are left out silently.
void qvx7_ReportLeftOutLevelFaces(void);
