// Stencil shadow volumes: the silhouette of a posed model, extruded away from the shadow light
// (GL light 1), and the test whether anything receives shadows at all.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Rebuilds `shadowQuads` and `numShadowQuads` of the model from its posed bones and light 1; every
// silhouette edge of a triangle facing the light gives one quad, from the edge's first corner out,
// across and back to its second corner. `numShadowCaps` is left at 0: no caps are drawn.
void qvx7_CalculateModelShadowVolume(Model *model);

// 1 when the level mesh receives shadows or any object does, else 0.
uint8_t qvx7_ShadowTargetsExist(void);
