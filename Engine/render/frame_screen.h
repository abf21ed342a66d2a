// The frame's screen pass: text boxes, their outlines in level editing, and the editor's tooltip.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

extern uint16_t gStipplePattern;       // outline pattern of selected text boxes, rotated while drawn
extern uint16_t gFixedStipplePattern;  // outline pattern of the other text boxes
extern uint32_t gLastStippleAnimTime;  // game ms of the last rotation

// Draws in the stored pixel projection over the 3D scene; mouse is in window pixels.
void qvx7_DrawScreenPass(QvxPoint mouse);
