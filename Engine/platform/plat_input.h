// The platform layer's keyboard and mouse: key map, layout table, pointer, cursor and wheel.
#pragma once

#include <cstdint>

#include "platform/platform.h"

int plat_BuildLayoutTable(uint16_t table[385]);          // 0 or -192
int plat_LayoutId(void);
void plat_GetKeys(uint8_t map[16]);                      // the keys down now
// A pass (plat_BeginInputPass starts one) takes the key, left-button and wheel events that came since
// the last, in order, as many as it can show without losing one or mistaking their order (the rule is
// in platform/input/input_queue.h); the rest wait for the passes after it. A pass that finds none
// shows the live state. The wheel's notches, when the pass takes them, go to the wheel handler, a call
// a notch.
void plat_BeginInputPass(void);
// The keys as the pass shows them. pressedAgain marks those let go and pressed again in it: a new
// press although the last pass showed them down too.
void plat_GetPassKeys(uint8_t map[16], uint8_t pressedAgain[16]);
// True when events wait for a later pass.
bool plat_InputWaits(void);
// Times so many events came between two passes that the queue let them all go (the passes after
// read the live state): input the program never saw.
unsigned plat_InputLosses(void);
int plat_KeyCodeToChar(int code);
void plat_GetGlobalMouse(PlatPoint *p);
// The left button as the pass shows it. The pointer (plat_GetGlobalMouse) is where the pass's last
// event was while later events wait, or where its click or wheel turn was, else where it is now.
int plat_MouseButton(void);
// True when the pass took a press or release of the button that came between two passes: the pointer
// shows where it was made. False when the pass reads the button as it is now.
bool plat_ButtonChangeTaken(void);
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
// The area (the view) a place in global coordinates lies over: the keys, clicks and wheel notches that
// wait between two passes are shared out so that a pass's changes lie over one area.
void plat_SetAreaFinder(int (*areaOf)(PlatPoint place));

