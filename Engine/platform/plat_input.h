// The platform layer's keyboard and mouse: key map, layout table, pointer, cursor and wheel.
#pragma once

#include <cstdint>

#include "platform/platform.h"

int plat_BuildLayoutTable(uint16_t table[385]);          // 0 or -192
int plat_LayoutId(void);
void plat_GetKeys(uint8_t map[16]);                      // the keys down now
// The keys down now and those pressed since the last call that were up at it: the pass's reading,
// in which a tap between two passes counts as down once, with the modifiers held at its press.
// pressedAgain marks the keys the last call showed only for a tap that were tapped again since: a
// new press although both readings show them down.
void plat_GetPassKeys(uint8_t map[16], uint8_t pressedAgain[16]);
// True when the last plat_GetPassKeys left taps of its gap for a later call (other modifiers, or a
// key's second press).
bool plat_TapsHeldBack(void);
int plat_KeyCodeToChar(int code);
void plat_GetGlobalMouse(PlatPoint *p);
// The left button: down or up as the current pass shows it (plat_BeginButtonPass starts a pass; a
// press or release between two passes is shown by one of them, not lost), else as it is now.
void plat_BeginButtonPass(void);
int plat_MouseButton(void);
int plat_PointIsInGameContent(PlatPoint p);
void plat_WarpCursor(int h, int v);
void plat_HideCursor(void);
void plat_ShowCursor(void);
// Mouse look: the pointer is frozen for the position queries and kept at centre (the drawable's
// centre in global coordinates) until plat_CoupleCursor puts it back where it was.
void plat_DecoupleCursor(PlatPoint centre);
void plat_CoupleCursor(void);
void plat_GetMouseDelta(PlatPoint centre, int *dx, int *dy);
void plat_SetWheelHandler(void (*fn)(int axis, float delta));

