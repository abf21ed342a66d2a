// The frame's screen pass: text boxes and their outlines in level editing.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// Draws in the stored pixel projection over the 3D scene; mouse is in window pixels.
void qvx7_DrawScreenPass(QvxPoint mouse);
