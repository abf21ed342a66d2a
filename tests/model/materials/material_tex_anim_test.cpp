// The texture-grid animation: which frame shows when, and the texture matrix it leaves.
#include <gtest/gtest.h>

#include "model/materials/material_tex_anim.h"
#include "model/materials/material_text.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"

namespace {

// start and now are game clock readings in milliseconds: 1000 to 2300 is 1.3 s. frame is the
// expected grid cell. The scale and offset fields are the expected texture matrix parts.
struct GridCase {
    const char *what;
    uint32_t start, now;
    float secondsPerFrame;
    int32_t columns, rows;
    int32_t frame;
    float scaleU, scaleV, offsetU, offsetV;
};

// Runs the animation of the case's grid at its time and checks the frame and the texture matrix;
// gives back the material for further checks (its texture was turned 30 degrees about y before).
Material ExpectGridCase(const GridCase &c)
{
    Material m;
    qvx7_SetMaterialDefaults(&m);
    m.texAnimOn = 1;
    m.texAnimStart = c.start;
    m.texAnimSecondsPerFrame = c.secondsPerFrame;
    m.texAnimColumns = c.columns;
    m.texAnimRows = c.rows;
    // The texture is turned 30 degrees about y beforehand, so the update can be seen to reset that
    // turn to 0.
    m.texRotation[1] = 30.0f;
    gCurrentTime = c.now;
    qvx7_UpdateMaterialTextureFromAnimation(&m);
    EXPECT_EQ(m.texAnimFrame, c.frame) << c.what;
    EXPECT_EQ(m.texScaleU, c.scaleU) << c.what;
    EXPECT_EQ(m.texScaleV, c.scaleV) << c.what;
    EXPECT_EQ(m.texOffsetU, c.offsetU) << c.what;
    EXPECT_EQ(m.texOffsetV, c.offsetV) << c.what;
    return m;
}

TEST(MaterialTexAnim, FrameAndMatrixFollowTheGameTime)
{
    // Take 1.3 s at 0.25 s per frame: 5.2 frames gives frame 5, which is column 5 % 4 = 1 and row
    // 5 / 4 = 1. The offsets are 1 / 4 = 0.25 and (1 + 1) / 2 = 1.0, so row 0 gives an offsetV of
    // 0.5. In the wrapped case, 0x1FF - 0xFFFFFF00 in unsigned arithmetic is 767 ms, which at 0.5
    // s per frame is frame 1 of the 2 x 2 grid.
    const GridCase cases[] = {
        {"1.3 s into a 4 x 2 grid", 1000, 2300, 0.25f, 4, 2, 5, 0.25f, 0.5f, 0.25f, 1.0f},
        {"2 s: the 8 frames wrapped", 1000, 3000, 0.25f, 4, 2, 0, 0.25f, 0.5f, 0.0f, 0.5f},
        {"last frame of the first row", 0, 750, 0.25f, 4, 2, 3, 0.25f, 0.5f, 0.75f, 0.5f},
        {"start still ahead (delay)", 5000, 4000, 0.25f, 4, 2, 0, 0.25f, 0.5f, 0.0f, 0.5f},
        {"clock wrapped past the start", 0xFFFFFF00u, 0x00000100u + 0xFFu, 0.5f, 2, 2, 1, 0.5f, 0.5f, 0.5f, 0.5f},
    };
    for (const GridCase &c : cases) EXPECT_EQ(ExpectGridCase(c).texRotation[1], 0.0f) << c.what;
}

TEST(MaterialTexAnim, AnimationOffChangesNothing)
{
    Material m;
    qvx7_SetMaterialDefaults(&m);
    m.texAnimSecondsPerFrame = 0.25f;
    m.texAnimColumns = 4;
    m.texAnimRows = 2;
    // With texAnimOn left at its default, the update must leave frame 7 and the identity matrix as
    // they were.
    m.texAnimFrame = 7;
    gCurrentTime = 123456;
    qvx7_UpdateMaterialTextureFromAnimation(&m);
    EXPECT_EQ(m.texAnimFrame, 7);
    EXPECT_EQ(m.texScaleU, 1.0f);
    EXPECT_EQ(m.texOffsetV, 0.0f);
}

TEST(MaterialTexAnim, DegenerateGridsAndFrameTimesShowAFrame)
{
    // A frame time of zero or less shows frame 0. A count of zero or less counts as one. For
    // example, 0 columns with 2 rows makes a 1 x 2 grid: 5 % 2 = 1 is row 1, so offsetV is 1.0.
    const GridCase cases[] = {
        {"no frame time: frame 0", 0, 1300, 0.0f, 4, 2, 0, 0.25f, 0.5f, 0.0f, 0.5f},
        {"negative frame time: frame 0", 0, 1300, -1.0f, 4, 2, 0, 0.25f, 0.5f, 0.0f, 0.5f},
        {"no columns: one column", 0, 1300, 0.25f, 0, 2, 1, 1.0f, 0.5f, 0.0f, 1.0f},
        {"negative rows: one row", 0, 1300, 0.25f, 4, -1, 1, 0.25f, 1.0f, 0.25f, 1.0f},
        {"0 x 0: one frame", 0, 1300, 0.25f, 0, 0, 0, 1.0f, 1.0f, 0.0f, 1.0f},
    };
    for (const GridCase &c : cases) ExpectGridCase(c);
}

}  // namespace
