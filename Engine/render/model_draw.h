// Drawing one posed model instance: the full draw with materials, texture units, shaders and
// bending triangles, and its reduced variants. Every routine works in the current modelview (the
// camera's) and draws nothing for a null or suppressed model or a non-zero hidden flag.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// Materials in order, each with its shader, GL state, texture units and animation, its bending
// triangles, then its ordinary triangles bone by bone.
void qvx7_Draw_Quorvex_Mdl(Model *model, uint8_t hidden);

// The full draw of the geometry model with the look (shader, state, textures, smoothness) of the
// look model's materials. A geometry material without a counterpart in the look model keeps its
// own look.
void qvx7_Draw_Quorvex_Mdl_MirrorMaterials(Model *geometry, uint8_t hidden, Model *look);

// Lit, untextured, in the current colour, material state and shader.
void qvx7_Draw_Quorvex_MdlPrimitively(Model *model, uint8_t hidden);

// Unlit black at alpha 0.6, for the shadow-receiving pass; the caller has the vertex array enabled.
void qvx7_Draw_Quorvex_MdlDark(Model *model, uint8_t hidden);

// One grey box per bone, visible or not.
void qvx7_Draw_Quorvex_MdlBoneBoxes(Model *model, uint8_t hidden);
