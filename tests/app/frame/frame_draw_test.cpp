// The frame drawing in an offscreen context: the pending level change, the clear, the counter, the
// fog switch, the outline stipple, the tooltip box, and the frame as a timed task, a script
// function and an editor command.
#include "model/gl/gl_fixture.h"

#include <array>

#include "app/frame/frame_draw.h"
#include "app/loop/idle.h"
#include "app/script/lua_state.h"
#include "app/startup/startup.h"
#include "editor/editor_globals.h"
#include "model/model_globals.h"
#include "render/frame_screen.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "render/view_setup.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

namespace {

const int kWidth = 640, kHeight = 480;

class FrameTest : public GLResourceTest {
protected:
    void SetUp() override
    {
        GLResourceTest::SetUp();
        qvx7_MakeRenderResources();  // the quadric of the editor's markers and 3D controller
        gDrawGrid = gOriginVisible = 0;  // the editor overlays stay out of the pixels looked at
        ReSizeGLScene(QvxRect{0, 0, kHeight, kWidth});
        editMode = kEditGame;
        levelChanged = 0;
        gNumFrames = 0;
    }

    void TearDown() override
    {
        qvx7_ResetRenderGlobals();
        qvx7_ResetLoopGlobals();
        qvx7_ResetEditorGlobals();
        editMode = kEditGame;
        GLResourceTest::TearDown();
    }

    // The RGBA bytes of window pixel (x, y), y counted downward from the top as the screen pass does.
    static std::array<int, 4> Pixel(int x, int y)
    {
        uint8_t p[4] = {};
        glReadPixels(x, kHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    static void FillWith(float r, float g, float b)
    {
        glClearColor(r, g, b, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
};

TEST_F(FrameTest, APendingLevelChangeDrawsAndCountsNothingYetReturnsOne)
{
    FillWith(1, 0, 0);
    levelChanged = 1;
    EXPECT_EQ(qvx7_DrawGLScene(), 1);
    EXPECT_EQ(gNumFrames, 0);
    EXPECT_EQ(Pixel(320, 240), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(FrameTest, EachFrameClearsToTheBackgroundWithAlphaZeroAndCounts)
{
    backCol[0] = 0.2f;
    backCol[1] = 0.4f;
    backCol[2] = 0.6f;
    for (int mode : {kEditGame, kEditLevel, kEditModel}) {
        editMode = mode;
        FillWith(1, 0, 0);
        EXPECT_EQ(qvx7_DrawGLScene(), 1);
        EXPECT_EQ(Pixel(320, 240), (std::array<int, 4>{51, 102, 153, 0})) << "mode " << mode;
    }
    EXPECT_EQ(gNumFrames, 3);
}

// The frame leaves the state the next frame and the drawing outside frames start from.
TEST_F(FrameTest, LeavesTheProjectionCameraLightingAndDepthTestAndFogExactlyWhenAsked)
{
    for (uint8_t fog : {1, 0}) {
        gDoFog = fog;
        qvx7_DrawGLScene();
        EXPECT_EQ(glIsEnabled(GL_FOG), fog ? GL_TRUE : GL_FALSE);
    }
    gDoFog = 1;
    gFogStart = 5;
    gFogEnd = 50;
    qvx7_DrawGLScene();
    GLfloat start = 0, end = 0, projection[16];
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    EXPECT_EQ(start, 5);
    EXPECT_EQ(end, 50);
    gFogStart = 0;
    gFogEnd = 200;
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    EXPECT_EQ(0, memcmp(projection, gMatrix_3D, sizeof projection));
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

// The selected outlines' pattern turns one bit left after more than 150 ms, the top bit coming back
// at the bottom, in level editing only; the time difference is unsigned, so it survives a wrap.
TEST_F(FrameTest, TheOutlineStippleTurnsEvery150MsInLevelEditing)
{
    struct Case {
        int mode;
        uint32_t last, now;
        uint16_t before, after;
    } cases[] = {
        {kEditLevel, 0, 150, 0x7777, 0x7777},
        {kEditLevel, 0, 151, 0x7777, 0xEEEE},
        {kEditLevel, 1000, 1151, 0x8001, 0x0003},
        {kEditLevel, 0xFFFFFFF0u, 200, 0x7777, 0xEEEE},
        {kEditGame, 0, 1000, 0x7777, 0x7777},
        {kEditModel, 0, 1000, 0x7777, 0x7777},
    };
    for (const Case &c : cases) {
        editMode = c.mode;
        gLastStippleAnimTime = c.last;
        gCurrentTime = c.now;
        gStipplePattern = c.before;
        qvx7_DrawGLScene();
        EXPECT_EQ(gStipplePattern, c.after) << c.mode << " " << c.last << " " << c.now;
        EXPECT_EQ(gLastStippleAnimTime, c.before == c.after ? c.last : c.now);
    }
    EXPECT_EQ(gFixedStipplePattern, 0x7777);
}

// Without a display the mouse is at (0, 0): the box runs from x 0 to 4 + the text's width (0 without
// a font) and from y 18 to 34.
TEST_F(FrameTest, TheTooltipBoxLiesBelowTheMouseAndOnlyWhenItMayShow)
{
    backCol[0] = backCol[1] = backCol[2] = 0;
    snprintf(gTooltipString, sizeof gTooltipString, "%s", "Vertex 12");
    const std::array<int, 4> yellow = {255, 255, 198, 255}, none = {0, 0, 0, 0};
    struct Case {
        int mode;
        uint8_t still, grabbed;
        bool shown;
    } cases[] = {
        {kEditLevel, 1, 0, true}, {kEditModel, 1, 0, true}, {kEditGame, 1, 0, false},
        {kEditLevel, 0, 0, false}, {kEditLevel, 1, 3, false},
    };
    for (const Case &c : cases) {
        editMode = c.mode;
        gDrawTooltip = c.still;
        gOriginSelection = c.grabbed;
        qvx7_DrawGLScene();
        EXPECT_EQ(Pixel(1, 18), c.shown ? yellow : none) << c.mode << " " << int(c.still) << int(c.grabbed);
        EXPECT_EQ(Pixel(3, 33), c.shown ? yellow : none);
        EXPECT_EQ(Pixel(1, 17), none);
        EXPECT_EQ(Pixel(1, 34), none);
        EXPECT_EQ(Pixel(4, 20), none);
    }
}

// Font 0 with every glyph inked whole: a text box of one character is a solid block in its colour.
TEST_F(FrameTest, TextBoxesDrawInEveryModeAndTheirOutlinesOnlyInLevelEditing)
{
    backCol[0] = backCol[1] = backCol[2] = 0;
    WritePng("Data/FontPngs/default32_1.png", 256, 256, Solid(256, 256, 255, 255, 255, 255));
    WritePng("Data/FontPngs/default32_2.png", 256, 256, Solid(256, 256, 255, 255, 255, 255));
    qvx7_InitDefaultFont();
    ASSERT_EQ(qvx7_AddTextbox("Data/FontPngs/default32_1.png"), 1u);
    Textbox &box = gTextboxes[0];
    ASSERT_NE(box.font, nullptr);
    qvx7_SetTextboxText(&box, "W");
    box.colour[0] = 1;
    box.colour[1] = box.colour[2] = 0;
    box.top = 100;
    box.left = 200;
    box.bottom = 300;
    box.right = 500;
    const std::array<int, 4> red = {255, 0, 0, 255};

    // White pixels within a pixel of the top edge, between the corners.
    auto outlinePixels = [] {
        int count = 0;
        for (int y = 99; y <= 101; y++)
            for (int x = 210; x < 490; x++)
                count += Pixel(x, y) == std::array<int, 4>{255, 255, 255, 255};
        return count;
    };
    for (int mode : {kEditGame, kEditLevel, kEditModel}) {
        editMode = mode;
        qvx7_DrawGLScene();
        EXPECT_EQ(Pixel(205, 120), red) << "mode " << mode;
        const int outline = outlinePixels();
        if (mode == kEditLevel) {
            EXPECT_GT(outline, 100);      // the stipple 0x7777 at factor 3: 9 pixels on, 3 off
            EXPECT_LT(outline, 280);
        } else {
            EXPECT_EQ(outline, 0) << "mode " << mode;
        }
    }
    EXPECT_EQ(Pixel(300, 200), (std::array<int, 4>{0, 0, 0, 0}));   // inside the box: only the text
    qvx7_FreeTextboxes();
    free(gFonts);
    gFonts = nullptr;
    gNumFonts = 0;
}

// ---------------------------------------------------------------- callers of the frame

class FrameCallerTest : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        snprintf(routePath, sizeof routePath, "%s/script_api/", getenv("QVX7_TEST_DATA"));
        ASSERT_EQ(qvx7_InitLua(), 1);
    }

    void TearDown() override
    {
        qvx7_CloseLua();
        FrameTest::TearDown();
    }

    static void Run(const char *chunk) { ASSERT_EQ(luaL_dostring(g_qvx7_LuaState, chunk), 0) << chunk; }
};

TEST_F(FrameCallerTest, RenderTheDrawCommandAndNewWindowBoundsEachDrawOneFrameAtOnce)
{
    Run("render() render(1, 'x') qvx7_DrawGL()");
    EXPECT_EQ(gNumFrames, 3);
    Run("qvx7_SetWindowBounds_4i(0, 0, 640, 480)");
    EXPECT_EQ(gNumFrames, 4);
}

// Start-up installs the game loop and then the frame; the first timer pass runs both even when the
// game starts paused, the second only brings the running game back, and nothing runs until the
// pause is lifted.
TEST_F(FrameCallerTest, TheFirstTimerPassRunsTheLoopAndTheFrameEvenWhenPaused)
{
    init_TimedTasks();
    ASSERT_NE(baseTask.next, nullptr);
    ASSERT_NE(baseTask.next->next, nullptr);
    EXPECT_EQ(baseTask.next->mode, 2);
    EXPECT_EQ(baseTask.next->next->mode, 1);
    EXPECT_EQ(baseTask.next->next->period, 20u);
    EXPECT_EQ(baseTask.next->next->next, nullptr);

    Run("loops = 0 function game_idle() loops = loops + 1 end edit_idle = game_idle");
    firstTime = 1;
    secondTime = 0;
    gDoIdle = 0;
    editMode = kEditLevel;
    idle();
    EXPECT_EQ(gNumFrames, 1);
    idle();
    idle();
    EXPECT_EQ(editMode, kEditGame);
    EXPECT_EQ(gNumFrames, 1);
    qvx7_SetPaused(false);
    idle();
    EXPECT_EQ(gNumFrames, 2);
    lua_getglobal(g_qvx7_LuaState, "loops");
    EXPECT_EQ(lua_tointeger(g_qvx7_LuaState, -1), 2);
    lua_pop(g_qvx7_LuaState, 1);

    while (TimedTask *task = baseTask.next) {
        baseTask.next = task->next;
        delete task;
    }
}

}  // namespace
