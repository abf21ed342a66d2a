// EGL surfaceless context with a framebuffer object as its drawable, for GL work without a display.
#include "platform/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdio>

// ---------------------------------------------------------------- state of the one offscreen context

static EGLDisplay sDisplay = EGL_NO_DISPLAY;
// sContext doubles as the flag that a context exists: egl_OffscreenIsCurrent and the teardown at
// the start of egl_OffscreenCreate both test it, so every release path must set it back to
// EGL_NO_CONTEXT.
static EGLContext sContext = EGL_NO_CONTEXT;
// GL names of the framebuffer and its two renderbuffers; 0 means none, which egl_OffscreenDestroy
// relies on to skip deleting them.
static GLuint sFramebuffer, sColorBuffer, sDepthStencilBuffer;

// Shared failure path of egl_OffscreenCreate: the reason is formatted with the last EGL error
// before teardown runs, then whatever was built so far is released, and 0 is returned so callers
// can write return Fail(...).
static int Fail(char *err, size_t cap, const char *reason)
{
    // err may be null or cap 0; otherwise snprintf cuts the message to cap bytes, terminator
    // included.
    if (err && cap)
        snprintf(err, cap, "%s (EGL error 0x%x)", reason, (unsigned)eglGetError());
    egl_OffscreenDestroy();
    return 0;
}

// The Mesa surfaceless platform needs no X server and no GPU device.
static EGLDisplay OpenSurfacelessDisplay(void)
{
    // eglGetPlatformDisplayEXT is an extension entry point, so it is looked up at run time; null
    // means this EGL library does not offer it.
    auto getPlatformDisplay =
        (PFNEGLGETPLATFORMDISPLAYEXTPROC)eglGetProcAddress("eglGetPlatformDisplayEXT");
    if (!getPlatformDisplay)
        return EGL_NO_DISPLAY;
    return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

// ---------------------------------------------------------------- creation and release

int egl_OffscreenCreate(int width, int height, char *err, size_t cap)
{
    // A second create replaces the earlier context and framebuffer instead of leaving them behind.
    if (sContext != EGL_NO_CONTEXT)
        egl_OffscreenDestroy();
    if (width <= 0 || height <= 0)
        return Fail(err, cap, "offscreen size must be positive");

    // The display is opened once and reused by later creates, since egl_OffscreenDestroy never
    // terminates it.
    if (sDisplay == EGL_NO_DISPLAY)
        sDisplay = OpenSurfacelessDisplay();
    if (sDisplay == EGL_NO_DISPLAY)
        return Fail(err, cap, "no surfaceless EGL display");
    if (!eglInitialize(sDisplay, nullptr, nullptr))
        return Fail(err, cap, "eglInitialize failed");
    if (!eglBindAPI(EGL_OPENGL_API))
        return Fail(err, cap, "desktop OpenGL is not available through EGL");

    static const EGLint configAttribs[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT,
                                           EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config;
    EGLint numConfigs = 0;
    // Only one config is asked for; the call can succeed and still report 0 matches, so both are
    // checked.
    if (!eglChooseConfig(sDisplay, configAttribs, &config, 1, &numConfigs) || numConfigs < 1)
        return Fail(err, cap, "no EGL config for desktop OpenGL");

    // No version or profile attributes: Mesa then gives its highest compatibility profile.
    sContext = eglCreateContext(sDisplay, config, EGL_NO_CONTEXT, nullptr);
    if (sContext == EGL_NO_CONTEXT)
        return Fail(err, cap, "eglCreateContext failed");
    // Both surfaces are EGL_NO_SURFACE because the framebuffer object built below is the only draw
    // target.
    if (!eglMakeCurrent(sDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, sContext))
        return Fail(err, cap, "surfaceless eglMakeCurrent failed");

    // These GL calls need the context made current just above.
    glGenFramebuffers(1, &sFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, sFramebuffer);
    glGenRenderbuffers(1, &sColorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, sColorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sColorBuffer);
    glGenRenderbuffers(1, &sDepthStencilBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, sDepthStencilBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              sDepthStencilBuffer);
    // Failing here also deletes the objects just generated, because Fail runs egl_OffscreenDestroy
    // while this context is still current.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        return Fail(err, cap, "offscreen framebuffer is incomplete");
    // There is no window surface behind the default buffers, so drawing and glReadPixels are both
    // pointed at the colour renderbuffer.
    glDrawBuffer(GL_COLOR_ATTACHMENT0);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glViewport(0, 0, width, height);
    return 1;
}

void egl_OffscreenDestroy(void)
{
    // GL names can only be deleted with their own context current; otherwise they are only
    // forgotten below.
    if (sContext != EGL_NO_CONTEXT && eglGetCurrentContext() == sContext) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (sFramebuffer)
            glDeleteFramebuffers(1, &sFramebuffer);
        if (sColorBuffer)
            glDeleteRenderbuffers(1, &sColorBuffer);
        if (sDepthStencilBuffer)
            glDeleteRenderbuffers(1, &sDepthStencilBuffer);
    }
    // Cleared so a later create or destroy never reuses old names.
    sFramebuffer = sColorBuffer = sDepthStencilBuffer = 0;
    // The display stays initialised until the process ends: terminating it unloads the Mesa driver,
    // whose own allocations then show up as leaks of an unknown module.
    if (sDisplay != EGL_NO_DISPLAY) {
        // The context is released before it is destroyed, so EGL can free it at once instead of
        // deferring until it stops being current.
        eglMakeCurrent(sDisplay, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (sContext != EGL_NO_CONTEXT)
            eglDestroyContext(sDisplay, sContext);
    }
    sContext = EGL_NO_CONTEXT;
}

// True from a successful create until destroy; it does not ask EGL which context is current on the
// calling thread.
int egl_OffscreenIsCurrent(void)
{
    return sContext != EGL_NO_CONTEXT;
}
