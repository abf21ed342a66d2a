// The tooltip: what the entity under the mouse is called.
#pragma once

// Fills gTooltipString for the entity of the root group under the mouse: "Object: name", "Light: n"
// (1 to 8), "Particle emitter: name" or "Sound emitter: name"; empty for nothing, the camera or a group.
void qvx7_BuildTooltipString(void);
