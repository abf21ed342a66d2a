// The platform layer's keyboard and mouse: key map, layout table, pointer, cursor and wheel.
#pragma once

#include <cstdint>

#include "platform/platform.h"

int plat_BuildLayoutTable(uint16_t table[385]);          // 0 or -192
int plat_LayoutId(void);
void plat_GetKeys(uint8_t map[16]);
int plat_KeyCodeToChar(int code);
void plat_GetGlobalMouse(PlatPoint *p);
int plat_MouseButton(void);
int plat_PointIsInGameContent(PlatPoint p);
void plat_WarpCursor(int h, int v);
void plat_HideCursor(void);
void plat_ShowCursor(void);
void plat_DecoupleCursor(void);
void plat_CoupleCursor(void);
void plat_GetMouseDelta(int *dx, int *dy);
void plat_SetWheelHandler(void (*fn)(int axis, float delta));

// The X window of the game window's drawing area (0 while it does not exist); the window code sets
// it so that the pointer tests can tell the game content from the windows covering it.
extern unsigned long plat_gameContentWindow;
