// State shared by the X11 files of the platform layer (one X connection, one game window).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>

extern Display *gPlatDisplay;           // null when no X display could be opened
extern XVisualInfo *gPlatVisual;         // the GL visual chosen by plat_ChoosePixelFormat
extern Colormap gPlatColormap;
extern int (*gPlatMenuHandler)(uint32_t command);
extern int (*gPlatDocumentsHandler)(int n, const char *const *paths);

// The game window's GL child (0 when it does not exist or is not shown) and whether the game
// window currently covers the display.
Window platwin_GameDrawable(void);
int platwin_IsFullScreen(void);
// True when the X window is one of the program's own shown top-level windows or inside one.
int platwin_IsOwnWindow(Window w);

// A key press an open menu used (Escape closing it, an arrow, a shortcut it picked) is the menu's:
// it leaves the input queue (plat_BeginInputPass) it just joined.
void platinput_ForgetTap(unsigned keycode);

// Moves the engine's context to its parking window when it is bound to the game window, so that
// the game window's X windows may be destroyed (hide, full-screen switch); plat_MakeCurrent and
// the attach functions bind it again afterwards.
void platgl_ParkContext(void);
// Lowers a width and height to the largest the renderer draws into (its largest viewport), once a
// context has been current; a window's content any larger is more than GL can draw, and a software
// renderer's copy of it to the window overflows.
void platgl_LimitToDrawable(int *w, int *h);
// Binds the engine's context again to the drawable it should use (after the game window's X
// windows were re-created).
void platgl_Rebind(void);
