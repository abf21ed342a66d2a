// Application shell handlers: menu commands, wheel, resize, documents, URLs, window and full screen.
#pragma once

#include <cstdint>

#include "runtime/qvx_types.h"

enum { kShellHandled = 0, kShellNotHandled = -9874 };
enum { kGameMenuId = 1984, kPauseMenuItem = 1, kFullscreenMenuItem = 3 };

int MenuPick(uint32_t command);
int HandleMouseWheel(int axis, float delta);
int ResizeGameWindow(void);
int OpenDocumentsAE(int n, const char *const *paths);   // runs each file with the script's dofile
int LaunchURL(const unsigned char *address);    // length-prefixed text

void qvx7_SetWindowedMode(void);
void qvx7_SetFullscreenMode(void);
void qvx7_SetFullscreen(bool on);
void qvx7_SetDrawableCentre(void);               // startLoc and moLoc from screenRect
void qvx7_MoveTheCursor(int h, int v);           // global display coordinates

int qvx7_RebuildMacMenubar(void);
void qvx7_idle(void);
void *qvx7_SetWindowTitleBar(void *window, bool on);
void qvx7_CustomGlobalToLocal(QvxPoint *p);
void qvx7_CustomSetRect(QvxRect *r, int left, int top, int right, int bottom);
int MakeFSSpecFromPath(const char *path, void *fileRecord);   // 0 or -43 (no such file)
void CStrToPStr(unsigned char *out, const char *text);
uint32_t MyRandom(void);                        // the next value of the engine's random generator

// Four-character command ids as the interface file gives them.
constexpr uint32_t qvx7_FourCC(const char s[5])
{
    return (uint32_t)(uint8_t)s[0] << 24 | (uint32_t)(uint8_t)s[1] << 16 | (uint32_t)(uint8_t)s[2] << 8 |
           (uint32_t)(uint8_t)s[3];
}
