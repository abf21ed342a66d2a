// Triangles whose corners hang on different bones, skinned on the processor when their material
// is drawn.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Draws the material's bending triangles with normals and the corner texture coordinates on every
// texture unit. The modelview holds the camera only; the material's GL state is set.
void qvx7_DrawMaterialBendingTriangles(const Model *model, uint32_t material);

// The same with normals only, for the untextured and shadow-receiving draws.
void qvx7_DrawMaterialBendingTrianglesPrimitively(const Model *model, uint32_t material);
