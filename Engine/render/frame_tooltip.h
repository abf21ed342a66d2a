// What the frame's tooltip shows: the text under the mouse and the grabbed box of the 3D controller.
#pragma once

#include <cstdint>

extern char gTooltipString[256];   // the tooltip text; empty when nothing is under the mouse
extern uint8_t gOriginSelection;   // the 3D controller's box grabbed by the current press, 1 to 9; 0 none
