// Measuring a model in its rest pose: box, centre, radii, triangle centroids and bone boxes.
#pragma once

#include "model/model_records.h"

void qvx7_RecalculateModelBounds(Model *model);

// The box corners (model space) each bone's box would have, bone by bone, with the model's vertices
// and bones scaled by the factors (each > 0), as a size write scales them; nothing is written.
void qvx7_BoneBoxCornersAtScale(const Model *model, const float factors[3], float (*corners)[8][3]);

// The same without the triangle centroids, for a reader that builds its triangle records afterwards.
void qvx7_MeasureModelWithoutTriangles(Model *model);

// The size a model of that extent along an axis is measured at: an extent of 1e-6 or less (a flat or
// point-like model, or one shrunk that far) counts as 0.1, so that its body has some thickness.
float qvx7_ModelSizeOfExtent(float extent);
