// Measuring a model in its rest pose: box, centre, radii, triangle centroids and bone boxes.
#pragma once

#include "model/model_records.h"

void qvx7_RecalculateModelBounds(Model *model);

// The same without the triangle centroids, for a reader that builds its triangle records afterwards.
void qvx7_MeasureModelWithoutTriangles(Model *model);
