// Triangle connectivity of a model: the triangle across each edge, for shadow silhouettes.
#pragma once

#include "model/model_records.h"

// Fills `neighbours` of every model triangle and `triangleNeighbours` of every material.
void qvx7_CalculateModelTriangleConnectivity(Model *model);
