// The texture-grid animation of a material.
#include "model/materials/material_tex_anim.h"

#include <cmath>
#include <cstdint>

#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"

// The frame shown at the current game time, counting from texAnimStart: whole frame times elapsed,
// modulo the frames of the grid. While a start delay still runs (the start lies ahead, so the unsigned
// difference wraps past 2^31) frame 0 shows.
static int32_t CurrentGridFrame(const Material *m, int32_t frames)
{
    const uint32_t elapsed = gCurrentTime - m->texAnimStart;
    if (elapsed >= 0x80000000u) return 0;
    const float e = (float)((double)elapsed * 0.001 / m->texAnimSecondsPerFrame);
    if (!std::isfinite(e)) return 0;
    return (int32_t)std::fmod(std::trunc((double)e), (double)frames);
}

void qvx7_UpdateMaterialTextureFromAnimation(Material *m)
{
    if (!m->texAnimOn) return;
    // A grid narrower or lower than one frame counts as one frame that way; a frame time without
    // length never steps past frame 0.
    const int32_t columns = m->texAnimColumns < 1 ? 1 : m->texAnimColumns;
    const int32_t rows = m->texAnimRows < 1 ? 1 : m->texAnimRows;
    const int64_t frames = (int64_t)columns * rows;
    if (frames > INT32_MAX) return;
    m->texAnimFrame = m->texAnimSecondsPerFrame > 0.0f ? CurrentGridFrame(m, (int32_t)frames) : 0;
    const float su = 1.0f / (float)columns, sv = 1.0f / (float)rows;
    m->texRotation[0] = m->texRotation[1] = m->texRotation[2] = 0.0f;
    m->texScaleU = su;
    m->texScaleV = sv;
    m->texOffsetU = su * (float)(m->texAnimFrame % columns);
    m->texOffsetV = sv * (float)(m->texAnimFrame / columns + 1);
}
