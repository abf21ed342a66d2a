// The engine's GL context on the shared X display: current on its hidden drawable before any window
// exists, with a stencil buffer, and an offscreen drawable larger than the screen.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <vector>

#include "platform/platform.h"

TEST(GLContext, HiddenDrawableAndOffscreenDrawable)
{
    if (plat_Init(0, nullptr) != 0)
        GTEST_SKIP() << "no X display";
    char err[256] = "";
    ASSERT_EQ(plat_ChoosePixelFormat(err, sizeof err), 0) << err;
    PlatGL *ctx = plat_CreateContext(err, sizeof err);
    ASSERT_NE(ctx, nullptr) << err;
    ASSERT_EQ(plat_MakeCurrent(ctx), 0);
    GLint stencil = 0;
    glGetIntegerv(GL_STENCIL_BITS, &stencil);
    EXPECT_GE(stencil, 8);

    // Twice the screen's width: a window could not hold it, a framebuffer object can.
    const int w = 2560, h = 64;
    ASSERT_EQ(plat_BeginOffscreenDrawable(w, h), 0);
    EXPECT_EQ(plat_BeginOffscreenDrawable(w, h), -1);      // one at a time
    glViewport(0, 0, w, h);
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    std::vector<unsigned char> px(4);
    glReadPixels(w - 1, h - 1, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    plat_EndOffscreenDrawable();
    EXPECT_EQ(glGetError(), (GLenum)GL_NO_ERROR);

    plat_Detach(ctx);
    plat_ClearCurrent();
    plat_DestroyContext(ctx);
}
