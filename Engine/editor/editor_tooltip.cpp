// Editor state that the frame's tooltip reads.
#include "editor/editor_tooltip.h"

char gTooltipString[256];
uint8_t gOriginSelection;
