// Extruding the fully selected triangles of the level mesh along their averaged normal.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"

int32_t qvx7_VertexLikeThis(float x, float y, float z, float tolerance);
void qvx7_TriangleBorderCheck(const MeshTriangle *t, uint8_t *ab, uint8_t *ac, uint8_t *bc);
void qvx7_ExtrudeSelection(float distance, bool away);
