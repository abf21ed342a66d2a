// Triangle connectivity of a model: the triangle across each edge, for shadow silhouettes.
#pragma once

#include "model/model_records.h"

// Fills `neighbours` of every model triangle and `triangleNeighbours` of every material, from the
// corners of the triangle records.
void qvx7_CalculateModelTriangleConnectivity(Model *model);

// Fills `triangleNeighbours` of every material from the materials' corner lists, which hold the
// triangles in record order; for a reader that builds the records afterwards from those lists.
void qvx7_CalculateMaterialTriangleConnectivity(Model *model);
