// Bitmap fonts: glyph widths from synthetic glyph images, measuring, drawing and font 0's life.
#include "gl_fixture.h"

#include "render/view_setup.h"

namespace {

using FontTest = GLResourceTest;

struct GlyphImage {
    int width, height;
    std::vector<uint8_t> rgba;

    GlyphImage(int w, int h) : width(w), height(h), rgba((size_t)w * h * 4, 0) {}

    // Opaque white at column x, row y of cell (8 x 6 cells of 32 x 42 pixels).
    void Ink(int cell, int x, int y)
    {
        const int px = (cell % 8) * 32 + x, py = (cell / 8) * 42 + y;
        if (px >= width || py >= height)
            return;
        uint8_t *p = &rgba[((size_t)py * width + px) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
    }

    void InkWholeCell(int cell)
    {
        for (int y = 0; y < 42; y++)
            for (int x = 0; x < 32; x++)
                Ink(cell, x, y);
    }
};

class FontWithKnownInk : public FontTest {
protected:
    Font font{};

    void SetUp() override
    {
        FontTest::SetUp();
        GlyphImage first(256, 256), second(256, 256);
        first.Ink(0, 9, 0);     // 'a': 10 wide
        first.Ink(2, 1, 20);    // 'c': ink only in the two leftmost columns, 20 wide
        first.Ink(3, 31, 41);   // 'd': the cell's last column and row, 32 wide
        first.Ink(4, 2, 5);     // 'e': 3 wide
        first.Ink(9, 15, 10);   // 'j', second cell row: 16 wide
        second.Ink(0, 24, 30);  // 'W', glyph 48: 25 wide
        WritePng("f1.png", 256, 256, first.rgba);
        WritePng("f2.png", 256, 256, second.rgba);
        qvx7_SetupFont(&font, "f1.png", "f2.png");
    }
};

TEST_F(FontWithKnownInk, GlyphWidthsAndTextureCoordinatesFollowTheInk)
{
    const struct {
        char c;
        int width;
    } cases[] = {{'a', 10}, {'b', 20}, {'c', 20}, {'d', 32}, {'e', 3}, {'j', 16}, {'W', 25}, {' ', 20}};
    for (const auto &c : cases) {
        const int g = gAsciiToTextureCharTable[(unsigned char)c.c];
        EXPECT_EQ(font.glyphPixels[g], c.width) << c.c;
        EXPECT_EQ(font.glyphWidth[g], (float)c.width) << c.c;
    }
    EXPECT_STREQ(font.textureName1, "f1.png");
    EXPECT_NE(font.glId1, 0u);
    EXPECT_NE(font.glId2, 0u);

    const int j = gAsciiToTextureCharTable['j'];
    EXPECT_FLOAT_EQ(font.glyphU[j][0], 0.125f);
    EXPECT_FLOAT_EQ(font.glyphU[j][1], 0.125f + 16 / 256.0f);
    EXPECT_FLOAT_EQ(font.glyphV[j][0], 0.1640625f);
    EXPECT_FLOAT_EQ(font.glyphV[j][1], 0.328125f);
}

TEST_F(FontWithKnownInk, CharacterTableCoversThePrintableSet)
{
    const struct {
        int code, glyph;
    } cases[] = {{'a', 0}, {'z', 25}, {'A', 26}, {'Z', 51}, {'1', 52}, {'9', 60}, {'0', 61}, {'~', 62},
                 {'@', 64}, {',', 79}, {'.', 80}, {' ', 86}, {'\\', 90}, {'%', 94}, {'\n', 0}, {'\r', 0},
                 {200, 0}, {1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(gAsciiToTextureCharTable[c.code], c.glyph) << c.code;
}

TEST_F(FontWithKnownInk, MeasuringFollowsLinesAndTheScale)
{
    const struct {
        const char *text;
        float size, width, height;
    } cases[] = {
        {"", 32, 0, 42},
        {"ab", 32, 30, 42},
        {"ab\n", 32, 30, 84},         // a final line feed measures one more line
        {"a\nW", 32, 25, 84},
        {"d\re", 32, 32, 84},
        {"\xff", 32, 10, 42},         // unknown characters measure as 'a'
        {"a", 11, 3.4375f, 14.4375f},
        {"a\na", 11, 3.4375f, 28.875f},
        {"", 64, 0, 84},
    };
    for (const auto &c : cases) {
        float width = -1, height = -1;
        qvx7_MeasureString(&font, c.text, c.size, &width, &height);
        EXPECT_FLOAT_EQ(width, c.width) << c.text;
        EXPECT_FLOAT_EQ(height, c.height) << c.text;
    }
    float width = -1, height = -1;
    qvx7_MeasureString(nullptr, "abc", 16, &width, &height);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 21.0f);
}

TEST_F(FontTest, SmallOrMissingGlyphImagesCountAsEmptyCells)
{
    GlyphImage small(64, 64);
    small.Ink(0, 9, 0);
    small.Ink(9, 5, 5);   // (37, 47): rows are read with the image's own width
    WritePng("small.png", 64, 64, small.rgba);
    Font font{};
    qvx7_SetupFont(&font, "small.png", "missing.png");
    EXPECT_EQ(font.glyphPixels[0], 10);
    EXPECT_EQ(font.glyphPixels[9], 6);
    EXPECT_EQ(font.glyphPixels[47], 20);
    EXPECT_EQ(font.glId2, 0u);
    for (int g = 48; g < 96; g++)
        EXPECT_EQ(font.glyphPixels[g], 20) << g;
    EXPECT_EQ(consoleLines.size(), 1u);   // the missing image is reported
}

TEST_F(FontTest, DrawingPlacesQuadsAndMovesLinesByWholePixels)
{
    GlyphImage inked(256, 256);
    inked.InkWholeCell(0);   // 'a': 32 wide, every pixel opaque
    WritePng("d1.png", 256, 256, inked.rgba);
    WritePng("d2.png", 256, 256, GlyphImage(256, 256).rgba);
    Font font{};
    qvx7_SetupFont(&font, "d1.png", "d2.png");

    ReSizeGLScene(QvxRect{0, 0, 480, 640});
    qvx7_Set2DProjectionMatrix();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor4f(1, 1, 1, 1);
    qvx7_SetBlendingToMasking();
    qvx7_NewDrawString(&font, "a\na", 10, 20, 11);   // quads 11 wide, 14.4375 high; second line at y 34
    qvx7_NewDrawString(nullptr, "a", 300, 300, 32);  // no font: nothing drawn
    glFinish();

    auto lit = [](int x, int yFromTop) {
        uint8_t pixel[4];
        glReadPixels(x, 479 - yFromTop, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        return pixel[0] > 128;
    };
    EXPECT_TRUE(lit(12, 25));
    EXPECT_FALSE(lit(12, 18));
    EXPECT_FALSE(lit(25, 25));    // past the glyph's width
    EXPECT_TRUE(lit(12, 47));     // the second line ends at 34 + 14.4375
    EXPECT_FALSE(lit(12, 48));    // moving down by 14.4375 instead of 14 would light this row
    EXPECT_FALSE(lit(310, 310));
}

TEST_F(FontTest, FontZeroSurvivesTheFullClearAndMissingImages)
{
    qvx7_InitDefaultFont();   // no images in this application folder: start-up goes on
    ASSERT_EQ(gNumFonts, 1);
    EXPECT_EQ(gFonts[0].glId1, 0u);
    EXPECT_EQ(gFonts[0].glyphPixels[0], 20);
    EXPECT_STREQ(qvx7_GetFontByName("Data/FontPngs/default32_1.png")->textureName2,
                 "Data/FontPngs/default32_2.png");

    GlyphImage first(256, 256);
    first.Ink(0, 11, 3);
    WritePng("Data/FontPngs/default32_1.png", 256, 256, first.rgba);
    WritePng("Data/FontPngs/default32_2.png", 256, 256, GlyphImage(256, 256).rgba);
    qvx7_InitDefaultFont();
    ASSERT_NE(gFonts[0].glId1, 0u);
    EXPECT_EQ(gFonts[0].glyphPixels[0], 12);

    // loadFont grows the array; the full clear deletes every texture, then cuts the fonts.
    gFonts = (Font *)realloc(gFonts, 2 * sizeof(Font));
    gFonts[1] = gFonts[0];
    snprintf(gFonts[1].textureName1, sizeof gFonts[1].textureName1, "other.png");
    gNumFonts = 2;
    qvx7_DeleteAllTextures();
    qvx7_CutFontsToDefault();
    EXPECT_EQ(gNumFonts, 1);
    EXPECT_EQ(qvx7_GetFontByName("other.png"), nullptr);
    EXPECT_TRUE(glIsTexture(gFonts[0].glId1));
    EXPECT_EQ(gFonts[0].glId1, qvx7_GetTextureByName("Data/FontPngs/default32_1.png"));
    EXPECT_EQ(gFonts[0].glyphPixels[0], 12);
}

TEST_F(FontTest, DefaultGlyphImagesOfTheGameHaveTheGlyphLayout)
{
    const char *appDir = getenv("QVX7_APP_DIR");
    ASSERT_NE(appDir, nullptr);
    snprintf(routePath, sizeof routePath, "%s/", appDir);
    qvx7_InitDefaultFont();
    ASSERT_EQ(gNumFonts, 1);
    for (GLuint glId : {gFonts[0].glId1, gFonts[0].glId2}) {
        int w, h;
        TextureLevel(glId, 0, &w, &h);
        EXPECT_EQ(w, 256);
        EXPECT_EQ(h, 256);
    }
    auto width = [](char c) { return gFonts[0].glyphPixels[gAsciiToTextureCharTable[(unsigned char)c]]; };
    EXPECT_LT(width('i'), width('m'));
    EXPECT_LT(width('l'), width('W'));
    EXPECT_LT(width(' '), 20);     // the space carries its advance, not the empty cell's width
    for (int g = 0; g < 95; g++)
        EXPECT_LE(gFonts[0].glyphPixels[g], 32) << g;
}

}  // namespace
