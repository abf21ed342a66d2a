// What the frame's tooltip shows: the text under the mouse and the grabbed box of the 3D controller.
#include "render/frame_tooltip.h"

char gTooltipString[256];
uint8_t gOriginSelection;
