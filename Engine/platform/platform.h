// The platform layer: process, clock, event loop, windows, menus, alerts, GL context and movie files.
// Only Engine/platform/ touches FLTK, Xlib, GLX and EGL; the engine calls these functions.
#pragma once

#include <cstddef>
#include <cstdint>

struct PlatRect {   // global (root-window) coordinates
    int top, left, bottom, right;
};

struct PlatPoint {
    int v, h;
};

struct PlatDisplay {
    int x, y, width, height;
    int refreshHz;      // 0 when the display does not report one
    int bitsPerPixel;
};

struct PlatGL;      // the engine's GL context with its current drawable
struct PlatMovie;   // an open movie file

// process and time
int plat_Init(int argc, char **argv);                    // opens X when it can (never exits)
int plat_HasDisplay(void);
int plat_GetApplicationFolder(char *out, size_t cap);    // ends in "/"; 0 or -1
uint64_t plat_Microseconds(void);
void plat_Beep(void);
int plat_IsFrontProcess(void);
int plat_OpenURL(const char *url);                       // 0 or -1

// event loop
void plat_InstallIdleTimer(void (*fn)(void), double first, double interval);
void plat_RunApplicationEventLoop(void);
void plat_QuitApplicationEventLoop(void);
void plat_FlushEvents(void);

// interface file, windows, dialogs, documents
int plat_LoadInterfaceFile(const char *name);            // "main"
int plat_SetMenuBar(const char *name);                   // "menus"; 0 or -1
void plat_SetMenuCommandHandler(int (*fn)(uint32_t command));
void plat_SetMenuItemText(int menuId, int item, const char *text);
int plat_GetMenuCommandURL(uint32_t command, char *out, size_t cap);   // the item's address; 0 or -1
int plat_CreateGameWindow(const char *name);             // "Game"
void plat_SetBoundsChangedHandler(void (*fn)(void));
void plat_GetGameContentBounds(PlatRect *r);
// Holds a content rectangle to what X and GL take: every edge a 16-bit coordinate, the window with
// its menu bar at most 32767 pixels wide and high (X refuses larger drawables), and the content no
// larger than the renderer's largest viewport. A width or height below 1 is left as it is
// (plat_SetGameContentBounds ignores it).
void plat_ClampGameContentBounds(PlatRect *r);
void plat_SetGameContentBounds(const PlatRect *r);
void plat_GetGameContentOrigin(PlatPoint *p);
void plat_ShowGameWindow(int show);
void plat_SetGameWindowTitle(const char *text);
void plat_ShowAboutWindow(void);
void plat_DisposeGameWindow(void);
void plat_NoteAlert(const char *text);                   // modal; to stderr when non-interactive
void plat_SetOpenDocumentsHandler(int (*fn)(int n, const char *const *paths));

// displays and GL
int plat_GetDisplays(PlatDisplay *out, int max);
int plat_ChoosePixelFormat(char *err, size_t cap);
PlatGL *plat_CreateContext(char *err, size_t cap);
int plat_MakeCurrent(PlatGL *ctx);                       // attached drawable or parking window
void plat_AttachToGameWindow(PlatGL *ctx);
void plat_Detach(PlatGL *ctx);
void plat_ClearCurrent(void);
void plat_SwapBuffers(PlatGL *ctx);
void plat_DestroyContext(PlatGL *ctx);
int plat_BeginFullScreen(PlatRect *displayRect);
void plat_EndFullScreen(void);
int plat_BeginOffscreenDrawable(int w, int h);
void plat_EndOffscreenDrawable(void);

// movie files
// Creates or empties the file at path and starts an empty movie for it; null when the file cannot be
// created (the file is then as it was).
PlatMovie *plat_MovieCreate(const char *path);
// Writes the finished movie into its file (replacing it whole) and frees the movie. False when the file
// could not be written; the file then stays empty.
bool plat_MovieFinishAndClose(PlatMovie *m);
// Frees a movie without writing it; its file stays empty.
void plat_MovieAbandon(PlatMovie *m);
