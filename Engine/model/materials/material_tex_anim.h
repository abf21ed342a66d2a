// The texture-grid animation of a material: the texture matrix steps through a grid of frames.
#pragma once

#include "model/model_records.h"

// Moves the material's texture matrix to the grid frame of the current game time; nothing unless its
// animation is on. Frame 0 shows until the start time comes; a grid without frames (no columns or rows)
// or without a frame time leaves the material as it is.
void qvx7_UpdateMaterialTextureFromAnimation(Material *m);
