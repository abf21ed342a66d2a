// The 3D controller: its pick boxes, the grab test, one drag step and its drawing. Dragging a shaft
// turns the selection about that axis, dragging an end moves it along the axis.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

// The nine pick boxes around gOrigin.
void qvx7_Calculate3DOriginData(void);

// Whether the segment near-far crosses a pick box of the shown controller. gOriginSelection becomes
// the box whose entry point is nearest to `near` (the lower id on a tie) and out that entry point;
// both are left alone when nothing is crossed.
uint8_t qvx7_Handle3DOriginCollision(Vector3 near, Vector3 far, Vector3 *out);

// One drag step of the grabbed box with the cursor's offset in pixels from where it was parked; only
// the horizontal offset moves or turns anything (0.05 units or 0.5 degrees a pixel).
void qvx7_Handle3DOriginDrag(int32_t dx, int32_t dy);

// The controller at gOrigin, the grabbed part dimmed. Leaves texturing, colour material, lighting
// and face culling off.
void qvx7_Draw3DOrigin(void);
