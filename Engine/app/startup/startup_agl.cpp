// SetupAGL: display facts, pixel format and the engine's GL context, made current before the game
// window exists (on the context's own hidden drawable).
#include "app/startup/startup.h"

#include <GL/gl.h>
#include <cstdio>

#include "app/shell/shell_handlers.h"
#include "platform/platform.h"
#include "runtime/app_globals.h"
#include "runtime/shell/shell.h"

// At most twelve displays are asked for; only display 0 is reported and used.
enum { kMaxDisplays = 12 };

// Depths other than 8, 16 and 32 get an empty label, so the line ends after the bit count.
static const char *agl_ColorsName(int bits)
{
    switch (bits) {
    case 8: return "(256 colors)";
    case 16: return "(Thousands)";
    case 32: return "(Millions)";
    default: return "";
    }
}

// Prints the facts of display 0 and returns them (all 0 without a display).
static PlatDisplay agl_ReportDisplays(void)
{
    PlatDisplay displays[kMaxDisplays] = {};
    int n = plat_GetDisplays(displays, kMaxDisplays);
    printf("-----   OpenGL Fullscreen setup   -----\n");
    // The printed lines keep the old display-call wording: 0 when at least one display was found,
    // -1 otherwise.
    printf("CGGetActiveDisplayList() returned: %d\n", n > 0 ? 0 : -1);
    printf("Number of active displays found: %d\n", n);
    printf("Picked display %d\n", 1);
    printf("\nDisplay %d Information:\n", 1);
    printf("Resolution: %ldx%ld pixels\n", (long)displays[0].width, (long)displays[0].height);
    printf("Refresh Rate: %f Hz\n", (double)displays[0].refreshHz);
    printf("Colors: %ld-bit %s\n", (long)displays[0].bitsPerPixel, agl_ColorsName(displays[0].bitsPerPixel));
    printf("Trying to get a valid fullscreen OpenGL pixel format on device...\n");
    printf("DMGetGDeviceByDisplayID() returned %d\n", n > 0 ? 0 : -1);
    return displays[0];
}

PlatGL *SetupAGL(void)
{
    PlatDisplay d = agl_ReportDisplays();
    char err[256] = "";
    // A failed pixel format prints both the format and the context messages with the same error
    // text, and no context is made.
    if (plat_ChoosePixelFormat(err, sizeof err) != 0) {
        printf("aglChoosePixelFormat() returned the following error: %s\n", err);
        printf("aglCreateContext() returned the following error: %s\n", err);
        fflush(stdout);
        return nullptr;
    }
    printf("aglChoosePixelFormat() returned a valid fullscreen OpenGL pixel format on this device!\n");
    PlatGL *context = plat_CreateContext(err, sizeof err);
    if (!context) {
        printf("aglCreateContext() returned the following error: %s\n", err);
        fflush(stdout);
        return nullptr;
    }
    printf("aglCreateContext() succeeded.\n");

    // Full screen covers display 0 from the origin: a 1920x1080 display gives top 0, left 0,
    // bottom 1080, right 1920.
    fullscreenRect = QvxRect{0, 0, (int16_t)d.height, (int16_t)d.width};
    // Cleared first so that the windowed switch does not end a full screen that never began.
    fullscreenGL = 0;
    qvx7_SetWindowedMode();     // no window yet: the context stays on its own drawable

    // A failed make-current is only reported: the context is still returned, without the stencil
    // query, clear or swap.
    if (plat_MakeCurrent(context) != 0) {
        printf("aglSetCurrentContext() returned the following error: %s\n", "glXMakeCurrent failed");
    } else {
        GLint stencil = 0;
        glGetIntegerv(GL_STENCIL_BITS, &stencil);
        printf("aglSetCurrentContext() succeeded.\n");
        printf("Stencil buffer bits: %d\n", (int)stencil);
        glClear(GL_COLOR_BUFFER_BIT);
        plat_SwapBuffers(context);
    }
    fflush(stdout);
    return context;
}
