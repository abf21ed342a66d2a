// The stored 2D and 3D projections of the drawable, the projection settings and the camera matrix.
#pragma once

#include <cstdint>

#include "runtime/loop/loop_globals.h"   // gIsometricView and gIsoSizes, which the game loop's zoom keys change
#include "runtime/qvx_types.h"

// Sets the viewport and stores both projections for the drawable rect (top, left, bottom, right).
// The viewport starts at (0, 0), or at the rectangle's own (left, top) when useOrigin is set.
void ReSizeGLScene(QvxRect rect, int useOrigin = 0);

void qvx7_Set2DProjectionMatrix(void);
void qvx7_Set3DProjectionMatrix(void);

// Loads the camera's modelview matrix: pitch, heading, roll, then minus the camera position.
void qvx7_SetStandardMatrix(void);

void qvx7_SetBlendingToMasking(void);
