// Platform GL on X11: the GLX visual and the engine's own context, its parking window, swapping,
// the offscreen drawable and the display facts.
#include "platform/platform.h"
#include "platform/x11/plat_x11.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>
#include <X11/extensions/Xrandr.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

XVisualInfo *gPlatVisual = nullptr;
Colormap gPlatColormap = 0;

// The context outlives the game window's drawables: while the window does not exist or is hidden
// it stays bound to an unmapped window of the same visual, so its textures survive.
struct PlatGL {
    GLXContext glx;
    Window parking;
    bool attached;          // bound to the game window's content when that is shown
    Window bound;           // the drawable it was last made current on
};

static PlatGL *sCurrent;    // the engine context that is current, if any
static GLint sMaxViewport[2];   // the renderer's largest viewport, read when a context is first current
static GLuint sOffscreenFbo, sOffscreenColor, sOffscreenDepth;

// ---------------------------------------------------------------- displays

static int display_BitsPerPixel(Display *dpy)
{
    int depth = DefaultDepth(dpy, DefaultScreen(dpy)), n = 0, bpp = depth;
    XPixmapFormatValues *formats = XListPixmapFormats(dpy, &n);
    for (int i = 0; i < n; i++)
        if (formats[i].depth == depth)
            bpp = formats[i].bits_per_pixel;
    if (formats)
        XFree(formats);
    return bpp;
}

static int display_RefreshHz(Display *dpy, Window root)
{
    XRRScreenResources *res = XRRGetScreenResourcesCurrent(dpy, root);
    if (!res)
        return 0;
    int hz = 0;
    for (int c = 0; c < res->ncrtc && !hz; c++) {
        XRRCrtcInfo *crtc = XRRGetCrtcInfo(dpy, res, res->crtcs[c]);
        if (!crtc)
            continue;
        if (crtc->x == 0 && crtc->y == 0 && crtc->mode)
            for (int m = 0; m < res->nmode; m++) {
                const XRRModeInfo &mi = res->modes[m];
                if (mi.id == crtc->mode && mi.hTotal && mi.vTotal)
                    hz = (int)((double)mi.dotClock / ((double)mi.hTotal * mi.vTotal) + 0.5);
            }
        XRRFreeCrtcInfo(crtc);
    }
    XRRFreeScreenResources(res);
    return hz;
}

// Display 0 is the monitor holding the root window's origin; the X screen stands in for monitors
// when XRandR has none.
int plat_GetDisplays(PlatDisplay *out, int max)
{
    Display *dpy = gPlatDisplay;
    if (!dpy || max < 1)
        return 0;
    Window root = DefaultRootWindow(dpy);
    int bpp = display_BitsPerPixel(dpy), hz = display_RefreshHz(dpy, root);
    int n = 0, evBase, errBase;
    XRRMonitorInfo *mons = nullptr;
    if (XRRQueryExtension(dpy, &evBase, &errBase))
        mons = XRRGetMonitors(dpy, root, True, &n);
    int count = 0;
    if (mons && n > 0) {
        int first = 0;
        for (int i = 0; i < n; i++)
            if (mons[i].x == 0 && mons[i].y == 0)
                first = i;
        for (int k = 0; k < n && count < max; k++) {
            const XRRMonitorInfo &m = mons[k == 0 ? first : (k <= first ? k - 1 : k)];
            out[count++] = {m.x, m.y, m.width, m.height, k == 0 ? hz : 0, bpp};
        }
    } else {
        Screen *s = DefaultScreenOfDisplay(dpy);
        out[count++] = {0, 0, WidthOfScreen(s), HeightOfScreen(s), hz, bpp};
    }
    if (mons)
        XRRFreeMonitors(mons);
    return count;
}

// ---------------------------------------------------------------- pixel format and context

static void err_Set(char *err, size_t cap, const char *text)
{
    if (err && cap)
        snprintf(err, cap, "%s", text);
}

// RGBA 8 bits each, double buffer, depth at least 16 and stencil at least 8. An accelerated
// renderer is not required: a software renderer must do.
int plat_ChoosePixelFormat(char *err, size_t cap)
{
    if (!gPlatDisplay) {
        err_Set(err, cap, "no X display");
        return -1;
    }
    if (gPlatVisual)
        return 0;
    int attrs[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8,
                   GLX_ALPHA_SIZE, 8, GLX_DEPTH_SIZE, 16, GLX_STENCIL_SIZE, 8, None};
    gPlatVisual = glXChooseVisual(gPlatDisplay, DefaultScreen(gPlatDisplay), attrs);
    if (!gPlatVisual) {
        err_Set(err, cap, "no GLX visual with RGBA8, double buffer, depth >= 16, stencil >= 8");
        return -1;
    }
    gPlatColormap = XCreateColormap(gPlatDisplay, RootWindow(gPlatDisplay, gPlatVisual->screen),
                                    gPlatVisual->visual, AllocNone);
    return 0;
}

PlatGL *plat_CreateContext(char *err, size_t cap)
{
    if (!gPlatVisual && plat_ChoosePixelFormat(err, cap) != 0)
        return nullptr;
    GLXContext glx = glXCreateContext(gPlatDisplay, gPlatVisual, nullptr, True);
    if (!glx) {
        err_Set(err, cap, "glXCreateContext failed");
        return nullptr;
    }
    XSetWindowAttributes wa;
    memset(&wa, 0, sizeof wa);
    wa.colormap = gPlatColormap;
    wa.border_pixel = 0;
    Window parking = XCreateWindow(gPlatDisplay, RootWindow(gPlatDisplay, gPlatVisual->screen), 0, 0, 1, 1, 0,
                                   gPlatVisual->depth, InputOutput, gPlatVisual->visual,
                                   CWColormap | CWBorderPixel, &wa);
    PlatGL *ctx = new (std::nothrow) PlatGL{glx, parking, false, 0};
    if (!ctx) {
        glXDestroyContext(gPlatDisplay, glx);
        XDestroyWindow(gPlatDisplay, parking);
        err_Set(err, cap, "out of memory");
    }
    return ctx;
}

// No vsync: the tick runs as fast as the drawing allows. QVX7_VSYNC=1 asks for it.
static void gl_SetSwapInterval(Window drawable)
{
    const char *v = getenv("QVX7_VSYNC");
    int interval = v && strcmp(v, "1") == 0 ? 1 : 0;
    const char *ext = glXQueryExtensionsString(gPlatDisplay, gPlatVisual->screen);
    if (ext && strstr(ext, "GLX_EXT_swap_control")) {
        auto fn = (PFNGLXSWAPINTERVALEXTPROC)glXGetProcAddress((const GLubyte *)"glXSwapIntervalEXT");
        if (fn)
            fn(gPlatDisplay, drawable, interval);
    } else if (ext && strstr(ext, "GLX_MESA_swap_control")) {
        auto fn = (PFNGLXSWAPINTERVALMESAPROC)glXGetProcAddress((const GLubyte *)"glXSwapIntervalMESA");
        if (fn)
            fn((unsigned)interval);
    }
}

static Window gl_Drawable(const PlatGL *ctx)
{
    Window game = ctx->attached ? platwin_GameDrawable() : 0;
    return game ? game : ctx->parking;
}

int plat_MakeCurrent(PlatGL *ctx)
{
    if (!ctx || !gPlatDisplay)
        return -1;
    Window d = gl_Drawable(ctx);
    if (sCurrent == ctx && ctx->bound == d)
        return 0;
    if (!glXMakeCurrent(gPlatDisplay, d, ctx->glx))
        return -1;
    if (ctx->bound != d)
        gl_SetSwapInterval(d);
    ctx->bound = d;
    sCurrent = ctx;
    if (!sMaxViewport[0])
        glGetIntegerv(GL_MAX_VIEWPORT_DIMS, sMaxViewport);
    return 0;
}

void platgl_LimitToDrawable(int *w, int *h)
{
    if (sMaxViewport[0] > 0 && sMaxViewport[0] < *w)
        *w = sMaxViewport[0];
    if (sMaxViewport[1] > 0 && sMaxViewport[1] < *h)
        *h = sMaxViewport[1];
}

// Attaching takes effect at once when the context is current, as a drawable change of the current
// context does.
void plat_AttachToGameWindow(PlatGL *ctx)
{
    if (!ctx)
        return;
    ctx->attached = true;
    if (sCurrent == ctx)
        plat_MakeCurrent(ctx);
}

void plat_Detach(PlatGL *ctx)
{
    if (!ctx)
        return;
    ctx->attached = false;
    if (sCurrent == ctx)
        plat_MakeCurrent(ctx);
}

void plat_ClearCurrent(void)
{
    if (gPlatDisplay && sCurrent)
        glXMakeCurrent(gPlatDisplay, None, nullptr);
    sCurrent = nullptr;
}

void plat_SwapBuffers(PlatGL *ctx)
{
    if (ctx && sCurrent == ctx && !sOffscreenFbo)
        glXSwapBuffers(gPlatDisplay, ctx->bound);
}

void plat_DestroyContext(PlatGL *ctx)
{
    if (!ctx)
        return;
    if (sCurrent == ctx)
        plat_ClearCurrent();
    glXDestroyContext(gPlatDisplay, ctx->glx);
    XDestroyWindow(gPlatDisplay, ctx->parking);
    delete ctx;
}

void platgl_ParkContext(void)
{
    if (sCurrent && sCurrent->bound != sCurrent->parking) {
        glXMakeCurrent(gPlatDisplay, sCurrent->parking, sCurrent->glx);
        sCurrent->bound = sCurrent->parking;
    }
}

void platgl_Rebind(void)
{
    if (sCurrent)
        plat_MakeCurrent(sCurrent);
}

// ---------------------------------------------------------------- offscreen drawable

// A framebuffer object of the asked size (double-size screenshots): unlike a window it may be
// larger than the screen.
int plat_BeginOffscreenDrawable(int w, int h)
{
    if (!sCurrent || w < 1 || h < 1 || sOffscreenFbo)
        return -1;
    glGenFramebuffers(1, &sOffscreenFbo);
    glGenRenderbuffers(1, &sOffscreenColor);
    glGenRenderbuffers(1, &sOffscreenDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, sOffscreenColor);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, sOffscreenDepth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sOffscreenFbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sOffscreenColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, sOffscreenDepth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        plat_EndOffscreenDrawable();
        return -1;
    }
    return 0;
}

void plat_EndOffscreenDrawable(void)
{
    if (!sOffscreenFbo)
        return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &sOffscreenFbo);
    glDeleteRenderbuffers(1, &sOffscreenColor);
    glDeleteRenderbuffers(1, &sOffscreenDepth);
    sOffscreenFbo = sOffscreenColor = sOffscreenDepth = 0;
}
