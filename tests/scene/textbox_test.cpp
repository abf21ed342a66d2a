// Text boxes: creation values, measuring, deletion and the four Lua functions.
#include <string>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "model/gl/fonts.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"
#include "support/lua_test_state.h"

namespace {

// Two fonts whose every glyph is 10 pixels wide at size 32; no GL is needed to measure them.
class Textboxes : public ::testing::Test {
  protected:
    // These are the fixture's own fonts, swapped into gFonts for each test. The globals they
    // replace are saved here and put back in TearDown.
    Font fonts[2] = {};
    Font *savedFonts = gFonts;
    int32_t savedCount = gNumFonts;
    QvxRect savedScreen = screenRect;
    LuaTestState lua;

    void SetUp() override
    {
        // A font is found by its first texture name, which qvx7_AddTextbox matches against the
        // name it is given.
        snprintf(fonts[0].textureName1, sizeof fonts[0].textureName1, "f0.png");
        snprintf(fonts[1].textureName1, sizeof fonts[1].textureName1, "f1.png");
        for (Font &font : fonts)
            for (float &w : font.glyphWidth) w = 10.0f;
        gFonts = fonts;
        gNumFonts = 2;
        screenRect = QvxRect{100, 0, 700, 800};  // a drawable 600 pixels high
        // Frees any boxes a previous test may have left, so numbering starts at 1.
        qvx7_FreeTextboxes();
        qvx7_LinkLuaEditorFunctions(lua.L);
    }
    void TearDown() override
    {
        qvx7_FreeTextboxes();
        gFonts = savedFonts;
        gNumFonts = savedCount;
        screenRect = savedScreen;
    }
};

TEST_F(Textboxes, ANewTextBoxIsWhiteEmptyAndTwentyByThirtyTwoAtHalfTheHeight)
{
    // qvx7_AddTextbox returns the new count. A name that matches no font still adds a box, which
    // then has no font.
    EXPECT_EQ(qvx7_AddTextbox("f1.png"), 1u);
    EXPECT_EQ(qvx7_AddTextbox("no such font"), 2u);
    const Textbox &box = gTextboxes[0];
    EXPECT_EQ(box.font, &fonts[1]);
    EXPECT_EQ(gTextboxes[1].font, nullptr);
    // The top is half of the 600-pixel height, and the box is 20 wide from left 10 and one size,
    // 32, high.
    EXPECT_EQ(box.top, 300);
    EXPECT_EQ(box.left, 10);
    EXPECT_EQ(box.bottom, 332);
    EXPECT_EQ(box.right, 30);
    EXPECT_EQ(box.size, 32);
    EXPECT_STREQ(box.text, "");
    EXPECT_EQ(box.selected, 0);
    for (float c : box.colour) EXPECT_EQ(c, 1.0f);
    // The info lists the size, left, top, the four colour parts, the font name (empty without a
    // font) and the text.
    EXPECT_EQ(lua.eval("qvx7_GetTextboxInfo_i_3i4f2s(1)"), "32,10,300,1,1,1,1,\"f1.png\",\"\"");
    EXPECT_EQ(lua.eval("qvx7_GetTextboxInfo_i_3i4f2s(2)"), "32,10,300,1,1,1,1,\"\",\"\"");
}

TEST_F(Textboxes, SettingEverythingMeasuresTheRectangleFromTheTextInItsFont)
{
    qvx7_AddTextbox("f0.png");
    // Two lines at size 64: 2 x 42 x 2 high, the wider line 3 glyphs x 10 x 2 wide.
    EXPECT_EQ(lua.run("qvx7_SetTextboxInfo_4i4f2s(1, 64, 5.9, 7, 0.5, 0.25, 0, 1, 'f1.png', 'ab\\ncde')"), "");
    const Textbox &box = gTextboxes[0];
    EXPECT_EQ(box.font, &fonts[1]);
    // 5.9 is cut to 5, not rounded.
    EXPECT_EQ(box.left, 5);
    EXPECT_EQ(box.top, 7);
    EXPECT_EQ(box.bottom, 7 + 168);
    EXPECT_EQ(box.right, 5 + 60);
    // %q writes the newline in the text as a backslash followed by a newline.
    EXPECT_EQ(lua.eval("qvx7_GetTextboxInfo_i_3i4f2s(1)"), "64,5,7,0.5,0.25,0,1,\"f1.png\",\"ab\\\ncde\"");

    // No font: nothing wide, one line high per line of text.
    lua.run("qvx7_SetTextboxInfo_4i4f2s(1, 32, 0, 0, 1, 1, 1, 1, 'missing', 'abc')");
    EXPECT_EQ(box.font, nullptr);
    EXPECT_EQ(box.right, 0);
    // One line at size 32 is 42 high, the same per-line height that gave 168 at size 64.
    EXPECT_EQ(box.bottom, 42);
}

TEST_F(Textboxes, PlacesAndEdgesAreHeldToTheRecordsRangeAndTextsAreCutToTheRecord)
{
    qvx7_AddTextbox("f0.png");
    lua.run("qvx7_SetTextboxInfo_4i4f2s(1, 32, 70000, -40000, 1, 1, 1, 1, 'f0.png', string.rep('x', 9000))");
    const Textbox &box = gTextboxes[0];
    // Right is held at INT16_MAX too, since left already sits at that limit, and the text keeps
    // 8191 of its 9000 characters.
    EXPECT_EQ(box.left, INT16_MAX);
    EXPECT_EQ(box.top, INT16_MIN);
    EXPECT_EQ(box.right, INT16_MAX);
    EXPECT_EQ(std::string(box.text), std::string(8191, 'x'));
    // A size far beyond any window measures without overflow; the far edges are held too.
    lua.run("qvx7_SetTextboxInfo_4i4f2s(1, 2147483647, 30000, 1e12, 1, 1, 1, 1, 'f0.png', 'x\\ny')");
    EXPECT_EQ(box.size, 2147483647);
    EXPECT_EQ(box.left, 30000);
    EXPECT_EQ(box.top, INT16_MAX);
    EXPECT_EQ(box.right, INT16_MAX);
    EXPECT_EQ(box.bottom, INT16_MAX);
}

TEST_F(Textboxes, DeletingMovesTheLaterTextBoxesDownAndNumbersOutOfRangeDoNothing)
{
    for (const char *font : {"f0.png", "f1.png", "f1.png"}) qvx7_AddTextbox(font);
    lua.run("qvx7_SetTextboxInfo_4i4f2s(3, 32, 1, 2, 1, 1, 1, 1, 'f1.png', 'third')");
    // Zero, one past the count, a negative number, nil and a non-number key each make all three
    // functions return no values.
    for (const char *k : {"0", "4", "-1", "nil", "'x'"}) {
        EXPECT_EQ(lua.eval(std::string("qvx7_GetTextboxInfo_i_3i4f2s(") + k + ")"), "nil") << k;
        EXPECT_EQ(lua.eval(std::string("qvx7_SetTextboxInfo_4i4f2s(") + k + ", 1, 1, 1, 1, 1, 1, 1, '', '')"), "nil");
        EXPECT_EQ(lua.eval(std::string("qvx7_DeleteTextbox_i(") + k + ")"), "nil");
    }
    EXPECT_EQ(lua.eval("qvx7_GetNumberOfTextboxes__i()"), "3");
    lua.run("qvx7_DeleteTextbox_i(1)");
    EXPECT_EQ(lua.eval("qvx7_GetNumberOfTextboxes__i()"), "2");
    // The ninth value is the text, and the box that was third is now second.
    EXPECT_EQ(lua.eval("select(9, qvx7_GetTextboxInfo_i_3i4f2s(2))"), "\"third\"");
    lua.run("qvx7_DeleteTextbox_i(2) qvx7_DeleteTextbox_i(1)");
    EXPECT_EQ(gNumTextboxes, 0u);
    EXPECT_EQ(qvx7_AddTextbox("f0.png"), 1u);  // the kept array takes a new text box
}

}  // namespace
