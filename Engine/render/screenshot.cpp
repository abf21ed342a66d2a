// Screenshots of the game window: one frame or jittered frames averaged, optionally drawn at double
// size into an offscreen drawable and reduced.
#include "render/screenshot.h"

#include <GL/gl.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/platform.h"
#include "render/jitter_projection.h"
#include "render/png_file.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

namespace {

const double kJitterNear = 0.05, kJitterFar = 10000.0;

// Draws one frame without swapping and reads the drawable's w x h RGBA pixels, bottom row first.
// The frame is read before any swap, since the back buffer is undefined after one.
void DrawAndRead(int w, int h, std::vector<uint8_t> &pixels)
{
    if (g_qvx7_DrawFrame) g_qvx7_DrawFrame();
    pixels.assign((size_t)w * (size_t)h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
}

// The average of the jittered renderings, each drawn with its own projection in place of the stored
// 3D one for the pass; the stored projection is back afterwards.
void DrawJittered(const JitterOffset *jitter, int passes, int w, int h, std::vector<uint8_t> &pixels)
{
    float stored3D[16];
    memcpy(stored3D, gMatrix_3D, sizeof stored3D);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    const double aspect = (double)viewport[2] / (double)(viewport[3] ? viewport[3] : 1);

    std::vector<float> sum((size_t)w * (size_t)h * 4, 0.0f);
    std::vector<uint8_t> pass;
    for (int i = 0; i < passes; i++) {
        qvx7_AccPerspective(gFOV, aspect, kJitterNear, kJitterFar, jitter[i].x, jitter[i].y, 0, 0, 1);
        glMatrixMode(GL_PROJECTION);
        glGetFloatv(GL_PROJECTION_MATRIX, gMatrix_3D);
        glMatrixMode(GL_MODELVIEW);
        DrawAndRead(w, h, pass);
        for (size_t k = 0; k < sum.size(); k++)
            sum[k] += pass[k] / (float)passes;
    }
    memcpy(gMatrix_3D, stored3D, sizeof stored3D);

    pixels.resize(sum.size());
    for (size_t k = 0; k < sum.size(); k++)
        pixels[k] = (uint8_t)(sum[k] > 254.5f ? 255 : sum[k] + 0.5f);
}

// Each output pixel is the integer average of a 2 x 2 block of the doubled image.
std::vector<uint8_t> HalveImage(const std::vector<uint8_t> &big, int w, int h)
{
    std::vector<uint8_t> small((size_t)w * (size_t)h * 4);
    const size_t bigRow = (size_t)w * 2 * 4;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            for (int c = 0; c < 4; c++) {
                const size_t at = (size_t)y * 2 * bigRow + (size_t)x * 2 * 4 + c;
                const int total = big[at] + big[at + 4] + big[at + bigRow] + big[at + bigRow + 4];
                small[((size_t)y * w + x) * 4 + c] = (uint8_t)(total >> 2);
            }
    return small;
}

}  // namespace

bool qvx7_SaveScreenshotToPNG(const char *path, bool withAlpha, bool doubleSize, int passes)
{
    const QvxRect window = screenRect;
    const int w = window.right - window.left, h = window.bottom - window.top;
    if (w < 1 || h < 1)
        return false;

    // The doubled drawable keeps the window's top-left corner.
    const bool doubled = doubleSize && plat_BeginOffscreenDrawable(2 * w, 2 * h) == 0;
    const int drawW = doubled ? 2 * w : w, drawH = doubled ? 2 * h : h;
    if (doubled) {
        screenRect = QvxRect{window.top, window.left, (int16_t)(window.top + drawH), (int16_t)(window.left + drawW)};
        ReSizeGLScene(screenRect);
    }

    const uint8_t swapAsItWas = gSwapBuffers;
    gSwapBuffers = 0;
    std::vector<uint8_t> pixels;
    const JitterOffset *jitter = qvx7_JitterTable(passes);
    if (jitter)
        DrawJittered(jitter, passes, drawW, drawH, pixels);
    else
        DrawAndRead(drawW, drawH, pixels);
    gSwapBuffers = swapAsItWas;

    if (doubled) {
        plat_EndOffscreenDrawable();
        screenRect = window;
        ReSizeGLScene(screenRect);
        if (g_qvx7_DrawFrame) g_qvx7_DrawFrame();
        pixels = HalveImage(pixels, w, h);
    } else if (gSwapBuffers && ctx && *ctx) {
        plat_SwapBuffers(*ctx);  // the frame just read is the one shown
    }

    return qvx7_WritePNG(path, pixels.data(), w, h, withAlpha, kPngLastRowFirst);
}

void qvx7_SaveScreenshot_s2bi(const char *path, bool withAlpha, bool doubleSize, int passes)
{
    qvx7_SaveScreenshotToPNG(path, withAlpha, doubleSize, passes);
}
