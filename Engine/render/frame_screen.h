// The frame's screen pass: text boxes, their outlines in level editing, and the editor's tooltip.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// Draws in the stored pixel projection over the 3D scene; mouse is in window pixels.
void qvx7_DrawScreenPass(QvxPoint mouse);

// The tooltip text in black on a pale yellow box 18 pixels below (x, y), in the current pixel
// projection.
void qvx7_DrawTooltipBox(float x, float y);
