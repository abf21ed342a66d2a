// Shell helpers that every layer may use: window-local mouse points, the cursor, the idle pass,
// the window title bar, paths and the engine's random generator.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

void qvx7_MoveTheCursor(int h, int v);           // global display coordinates

void qvx7_idle(void);
void *qvx7_SetWindowTitleBar(void *window, bool on);
void qvx7_CustomGlobalToLocal(QvxPoint *p);
void qvx7_CustomSetRect(QvxRect *r, int left, int top, int right, int bottom);
int MakeFSSpecFromPath(const char *path, void *fileRecord);   // 0 or -43 (no such file)
void CStrToPStr(unsigned char *out, const char *text);
uint32_t MyRandom(void);                        // the next value of the engine's random generator
