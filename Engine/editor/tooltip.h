// The tooltip: what the entity under the mouse is called.
#pragma once

#include "runtime/qvx_types.h"

// Fills gTooltipString for the entity of the root group under the mouse: "Object: name", "Light: n"
// (1 to 8), "Particle emitter: name" or "Sound emitter: name"; empty for nothing, the camera or a group.
void qvx7_BuildTooltipString(void);

// The tooltip text in black on a pale yellow box 18 pixels below (x, y), in the current pixel
// projection.
void qvx7_DrawTooltipBox(float x, float y);

// The tooltip at the mouse (window pixels), right after the screen pass and in its projection; not
// in the running game, while the 3D controller is grabbed, or when there is nothing to say.
void qvx7_DrawTooltip(QvxPoint mouse);
