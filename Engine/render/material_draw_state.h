// The GL state of one material: colours, blending, texture units, and the model material state.
#pragma once

#include <GL/gl.h>

#include <cstdint>

#include "model/model_records.h"

// GL_SHININESS, GL_SPECULAR, GL_DIFFUSE and GL_AMBIENT of the front faces as the material has them;
// GL_EMISSION shifted by the scene tint, the scene alpha and the material's colour (each channel
// tint + colour - 2 + emission, alpha colour + scene alpha - 2 + emission); for a self-lit material
// the current colour becomes its colour.
void qvx7_SetMaterialColours(const Material *m);

// Lines of the material's wire width on the given faces when its wire is above 0, else filled faces.
void qvx7_SetMaterialPolygonMode(const Material *m, GLenum faces);

// Blend 1 blends by source alpha (masking) with blending on; every other value turns blending off.
void qvx7_SetMaterialBlending(const Material *m);

// Enables, binds and positions the material's texture units on its texture coordinates (all units
// share them and one texture matrix), advancing its texture-grid animation first; without units in
// use or coordinates every unit is switched off. Unit 0 is active afterwards.
void qvx7_SetMaterialTextureUnits(Material *m);

// Where the texture coordinates come from: a GL buffer when not 0, else the client array; no
// coordinates at all when both are empty.
struct TexCoordSource {
    uint32_t buffer;
    const float *array;
};

// The same with the coordinates taken from `coords` (a model draws another instance's look over its
// own coordinates); without a mask or coordinates every unit is switched off.
void qvx7_SetMaterialTextureUnitsFrom(Material *m, TexCoordSource coords);

// The units' coordinate arrays as qvx7_SetMaterialTextureUnitsFrom(m, coords) leaves them, for a draw
// that pointed them elsewhere: on and at `coords` for the units in use, off for the others; unit 0 is
// the client-active one afterwards.
void qvx7_PointUnitsAtCoords(const Material *m, TexCoordSource coords);

// The GL state of a model material, set before its triangles are drawn: lighting, colours, the
// front faces' polygon mode and line width, depth writing and blending.
void qvx7_HandleMaterialModeChanges(const Material *m);
