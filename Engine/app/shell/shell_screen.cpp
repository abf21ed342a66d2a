// The switch between the game window and full screen, and the window's bounds-changed handler.
#include "app/shell/shell_handlers.h"
#include "runtime/shell/shell.h"

#include <GL/gl.h>

#include "app/frame/frame_draw.h"
#include "platform/platform.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

static QvxRect screen_ToQvxRect(const PlatRect &r)
{
    return QvxRect{(int16_t)r.top, (int16_t)r.left, (int16_t)r.bottom, (int16_t)r.right};
}

// The context onto the game window's content (a no-op for the platform before the window exists).
static void screen_AttachToWindow(void)
{
    if (!ctx || !*ctx)
        return;
    plat_Detach(*ctx);
    plat_AttachToGameWindow(*ctx);
    plat_MakeCurrent(*ctx);
}

// The view for screenRect; nothing before start-up made the context (SetupAGL switches to the
// window before its context is current).
static void screen_SetupView(void)
{
    if (ctx && *ctx)
        ReSizeGLScene(screenRect);
}

// One frame at once, so that the drawable is not left empty; nothing before the context exists.
static void screen_DrawFrame(void)
{
    if (ctx && *ctx)
        qvx7_DrawGLScene();
}

// While paused no timed task draws: a switch draws its one frame itself.
static void screen_DrawFrameWhenPaused(void)
{
    if (!gDoIdle)
        screen_DrawFrame();
}

void qvx7_SetDrawableCentre(void)
{
    startLoc.h = (int16_t)((screenRect.right - screenRect.left) / 2 + screenRect.left);
    startLoc.v = (int16_t)((screenRect.bottom - screenRect.top) / 2 + screenRect.top);
    moLoc[0] = startLoc.h;
    moLoc[1] = startLoc.v;
}

void qvx7_SetWindowedMode(void)
{
    if (fullscreenGL)
        plat_EndFullScreen();
    screenRect = windowScreenRect;
    screen_AttachToWindow();
    screen_SetupView();
    fullscreenGL = 0;
    qvx7_SetDrawableCentre();
    screen_DrawFrameWhenPaused();
}

// Covers the display with the game window's content (the display keeps its own mode).
static bool screen_Begin(void)
{
    PlatRect display;
    if (plat_BeginFullScreen(&display) != 0)
        return false;
    if (ctx && *ctx) {
        plat_AttachToGameWindow(*ctx);
        plat_MakeCurrent(*ctx);
    }
    screenRect = fullscreenRect;
    screen_SetupView();
    fullscreenGL = 1;
    glClear(GL_COLOR_BUFFER_BIT);
    glFlush();
    if (ctx && *ctx)
        plat_SwapBuffers(*ctx);
    return true;
}

void qvx7_SetFullscreenMode(void)
{
    if (fullscreenGL)
        return;
    if (!screen_Begin())
        return;
    startLoc.v = (int16_t)((screenRect.bottom - screenRect.top) / 2);
    startLoc.h = (int16_t)((screenRect.right - screenRect.left) / 2);
    moLoc[0] = startLoc.h;
    moLoc[1] = startLoc.v;
    screen_DrawFrameWhenPaused();
}

// The older switch: off ends full screen without a new centre; on acts only in the running game and
// not while a movie is being captured.
void qvx7_SetFullscreen(bool on)
{
    if (!on) {
        if (!fullscreenGL)
            return;
        plat_EndFullScreen();
        screenRect = windowScreenRect;
        screen_AttachToWindow();
        screen_SetupView();
        fullscreenGL = 0;
    } else if (!fullscreenGL && editMode == kEditGame && !gCapture_capturing) {
        screen_Begin();
    }
}

// The game window moved or changed size: take its content bounds and bind the context again.
int ResizeGameWindow(void)
{
    if (fullscreenGL)
        return kShellNotHandled;
    PlatRect r;
    plat_GetGameContentBounds(&r);
    screenRect = windowScreenRect = screen_ToQvxRect(r);
    if (ctx && *ctx) {
        plat_ClearCurrent();
        plat_AttachToGameWindow(*ctx);
        plat_MakeCurrent(*ctx);
    }
    screen_SetupView();
    screen_DrawFrame();
    qvx7_SetDrawableCentre();
    return kShellNotHandled;
}
