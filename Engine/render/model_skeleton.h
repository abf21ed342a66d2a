// A posed model's bone tree as lines and points, for bone editing.
#pragma once

#include "model/model_records.h"

// Lines from each bone's joint to its children's, and a point on every joint (the selected bone's
// red), over everything drawn before. Leaves blending, lighting and texturing off.
void qvx7_DrawModelSceleton(const Model *model);
