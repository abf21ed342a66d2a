// One frame of the game window in an offscreen context: the fixed cost of a frame with an empty
// scene, in the running game and in level editing, finished on the GL each time.
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include "platform/egl_offscreen.h"
#include "render/frame_draw.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

static void BM_EmptyFrame(benchmark::State &state)
{
    char err[256] = "";
    if (!egl_OffscreenCreate(1024, 768, err, sizeof err)) {
        state.SkipWithError(err);
        return;
    }
    ReSizeGLScene(QvxRect{0, 0, 768, 1024});
    editMode = (int32_t)state.range(0);
    for (auto _ : state) {
        qvx7_DrawGLScene();
        glFinish();
    }
    editMode = kEditGame;
    egl_OffscreenDestroy();
}
BENCHMARK(BM_EmptyFrame)->Arg(kEditGame)->Arg(kEditLevel)->Unit(benchmark::kMicrosecond);
