// The texture-grid animation of a material: the texture matrix steps through a grid of frames.
#pragma once

#include "model/model_records.h"

// Moves the material's texture matrix to the grid frame of the current game time; nothing unless its
// animation is on. Frame 0 shows until the start time comes, and always without a frame time above 0;
// columns and rows below 1 count as 1. A grid of more frames than a frame number holds is left alone.
void qvx7_UpdateMaterialTextureFromAnimation(Material *m);
