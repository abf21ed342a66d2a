// Textures: loading once per path, row order, main colour, failures, shrinking, binding, editor commands.
#include "gl_fixture.h"
#include "runtime/app_globals.h"

#include "app/commands/command_table.h"
#include "model/gl/texture_commands.h"

#include <GL/glu.h>
#include <zlib.h>

#include <iterator>

#include <memory>

namespace {

using TextureTest = GLResourceTest;

int CountTextures()
{
    int n = 0;
    for (Texture *t = baseTexture.next; t; t = t->next)
        n++;
    return n;
}

std::string TakeText(char *text)
{
    std::unique_ptr<char, decltype(&free)> owned(text, &free);
    return text;
}

TEST_F(TextureTest, OnePathSpelledThreeWaysGivesOneRecord)
{
    WritePng("Data/Tex/a.png", 1, 1, Solid(1, 1, 10, 20, 30, 255));
    for (const char *spelling : {"Data/Tex/a.png", "\"Data/Tex/a.png\"", "Data:Tex:a.png", "Data/Tex/a.png"})
        EXPECT_TRUE(qvx7_LoadTexture(spelling)) << spelling;
    EXPECT_EQ(CountTextures(), 1);
    ASSERT_NE(baseTexture.next, nullptr);
    EXPECT_STREQ(baseTexture.next->path, "Data/Tex/a.png");
    EXPECT_EQ(baseTexture.next->madeInMemory, 0);
    EXPECT_EQ(gSwapTextureV, 1);
    ASSERT_NE(baseLoadedFile.next, nullptr);
    EXPECT_STREQ(baseLoadedFile.next->path, "Data/Tex/a.png");
    EXPECT_EQ(baseLoadedFile.next->next, nullptr);

    // Look-ups normalise a copy: the caller's text keeps its colons.
    char colonPath[] = "Data:Tex:a.png";
    EXPECT_EQ(qvx7_GetTextureByName(colonPath), baseTexture.next->glId);
    EXPECT_STREQ(colonPath, "Data:Tex:a.png");
    EXPECT_EQ(qvx7_GetTextureFileByName("Data/Tex/b.png"), nullptr);
}

TEST_F(TextureTest, FirstPngRowIsRowZeroAndMainColourIsTheSmallestLevel)
{
    // 2 x 2: red, green on the first row; blue, white on the second.
    WritePng("top.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255});
    WritePng("one.png", 1, 1, {12, 34, 56, 78});
    ASSERT_TRUE(qvx7_LoadTexture("top.png"));
    ASSERT_TRUE(qvx7_LoadTexture("one.png"));

    int w, h;
    const std::vector<uint8_t> level0 = TextureLevel(qvx7_GetTextureByName("top.png"), 0, &w, &h);
    ASSERT_EQ(w, 2);
    ASSERT_EQ(h, 2);
    EXPECT_EQ(std::vector<uint8_t>(level0.begin(), level0.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(std::vector<uint8_t>(level0.begin() + 8, level0.begin() + 12), (std::vector<uint8_t>{0, 0, 255, 255}));

    const Texture *square = qvx7_GetTextureFileByName("top.png");
    EXPECT_NEAR(square->mainColor[0], 0.5f, 0.01f);   // the 1 x 1 level averages the image
    EXPECT_NEAR(square->mainColor[2], 0.5f, 0.01f);
    const Texture *single = qvx7_GetTextureFileByName("one.png");
    const float expected[4] = {12 / 255.0f, 34 / 255.0f, 56 / 255.0f, 78 / 255.0f};
    for (int i = 0; i < 4; i++)
        EXPECT_FLOAT_EQ(single->mainColor[i], expected[i]);
}

// A texture holds the samples the file stores: 16-bit channels by their high byte, no gamma applied,
// palettes with their transparency, interlaced rows in place.
TEST_F(TextureTest, DecodedTexelsAreTheStoredSamples)
{
    std::vector<uint8_t> interlacedRow[8], interlacedTexels;
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++) {
            const uint8_t texel[4] = {uint8_t(30 * x), uint8_t(30 * y), uint8_t(x + y), uint8_t(255 - x)};
            interlacedRow[y].insert(interlacedRow[y].end(), texel, texel + 4);
            interlacedTexels.insert(interlacedTexels.end(), texel, texel + 4);
        }
    struct Case {
        const char *what;
        PngLayout layout;
        std::vector<uint8_t> texels;
    } cases[] = {
        {"RGB 16-bit", {1, 1, 16, PNG_COLOR_TYPE_RGB, {{0x80, 0x80, 0x40, 0x40, 0xFF, 0xFF}}}, {0x80, 0x40, 0xFF, 255}},
        {"grey 16-bit", {2, 1, 16, PNG_COLOR_TYPE_GRAY, {{0x40, 0xFF, 0xFF, 0x00}}},
         {0x40, 0x40, 0x40, 255, 0xFF, 0xFF, 0xFF, 255}},
        {"RGBA 16-bit", {1, 1, 16, PNG_COLOR_TYPE_RGB_ALPHA, {{0xFF, 0x00, 0x00, 0xFF, 0x12, 0x34, 0x80, 0xFF}}},
         {0xFF, 0x00, 0x12, 0x80}},
        {"grey and alpha 16-bit", {1, 1, 16, PNG_COLOR_TYPE_GRAY_ALPHA, {{0x7F, 0xFF, 0x01, 0x80}}},
         {0x7F, 0x7F, 0x7F, 0x01}},
        {"RGB 8-bit with gamma 1.0", {1, 1, 8, PNG_COLOR_TYPE_RGB, {{128, 64, 200}}, false, 1.0}, {128, 64, 200, 255}},
        {"grey 4-bit", {2, 1, 4, PNG_COLOR_TYPE_GRAY, {{0xF0}}}, {255, 255, 255, 255, 0, 0, 0, 255}},
        {"palette with transparency",
         {2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{1, 0}}, false, 0, {{10, 20, 30}, {40, 50, 60}}, {128}},
         {40, 50, 60, 255, 10, 20, 30, 128}},
        {"interlaced RGBA",
         {8, 8, 8, PNG_COLOR_TYPE_RGB_ALPHA,
          std::vector<std::vector<uint8_t>>(interlacedRow, interlacedRow + 8), true},
         interlacedTexels},
    };
    for (const Case &c : cases) {
        WritePngLayout("case.png", c.layout);
        ASSERT_TRUE(qvx7_LoadTexture("case.png")) << c.what;
        int w, h;
        EXPECT_EQ(TextureLevel(qvx7_GetTextureByName("case.png"), 0, &w, &h), c.texels) << c.what;
        EXPECT_EQ(w, c.layout.width) << c.what;
        EXPECT_EQ(h, c.layout.height) << c.what;
        qvx7_DeleteAllTextures();
    }
    EXPECT_TRUE(consoleLines.empty());
}

// Sides that are no power of two become the nearest one (3/4 of the way and more rounds up), as the
// mipmap builder would make them, keeping the picture; one- and two-pixel heights included.
TEST_F(TextureTest, OddSizesAreResampledToTheNearestPowersOfTwo)
{
    struct Case {
        int width, height, levelWidth, levelHeight;
    } cases[] = {
        {3, 1, 4, 1}, {5, 1, 4, 1}, {6, 1, 8, 1}, {7, 1, 8, 1}, {9, 1, 8, 1}, {12, 1, 16, 1}, {100, 1, 128, 1},
        {3, 2, 4, 2}, {6, 2, 8, 2}, {1, 3, 1, 4}, {3, 3, 4, 4}, {5, 3, 4, 4},
    };
    for (const Case &c : cases) {
        // left half (rounded down) blue, the rest orange with alpha 100
        std::vector<uint8_t> rgba;
        for (int y = 0; y < c.height; y++)
            for (int x = 0; x < c.width; x++)
                rgba.insert(rgba.end(), {uint8_t(x < c.width / 2 ? 0 : 250), 100, uint8_t(x < c.width / 2 ? 200 : 0),
                                         uint8_t(x < c.width / 2 ? 255 : 100)});
        WritePng("odd.png", c.width, c.height, rgba);
        ASSERT_TRUE(qvx7_LoadTexture("odd.png"));
        const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
        int w, h;
        const std::vector<uint8_t> level0 = TextureLevel(qvx7_GetTextureByName("odd.png"), 0, &w, &h);
        ASSERT_EQ(w, c.levelWidth) << what;
        ASSERT_EQ(h, c.levelHeight) << what;
        // the first and the last column keep their colours on every row
        for (int y = 0; y < h; y++) {
            const uint8_t *first = &level0[4 * (size_t)y * w], *last = &level0[4 * ((size_t)y * w + w - 1)];
            if (c.width > 1) {
                EXPECT_EQ(std::vector<uint8_t>(first, first + 4), (std::vector<uint8_t>{0, 100, 200, 255})) << what;
            }
            EXPECT_EQ(std::vector<uint8_t>(last, last + 4), (std::vector<uint8_t>{250, 100, 0, 100})) << what;
        }
        // the 1 x 1 level averages the picture (main colour)
        EXPECT_NEAR(qvx7_GetTextureFileByName("odd.png")->mainColor[1], 100 / 255.0f, 0.01f) << what;
        qvx7_DeleteAllTextures();
    }
}

TEST_F(TextureTest, MissingFileIsReportedAndLeavesTheListUnchanged)
{
    EXPECT_FALSE(qvx7_LoadTexture("Data/none.png"));
    EXPECT_EQ(CountTextures(), 0);
    ASSERT_EQ(consoleLines.size(), 1u);
    EXPECT_NE(consoleLines[0].find("-- ERROR: Could not open file "), std::string::npos);
    EXPECT_NE(consoleLines[0].find(std::string(routePath) + "Data/none.png\""), std::string::npos);

    GLuint glId = 0;
    gSwapTextureV = 0;
    EXPECT_FALSE(qvx7_LoadTextureWithLibPNG(AppPath("none.png").c_str(), &glId));
    EXPECT_EQ(glId, 0u);
    EXPECT_EQ(gSwapTextureV, 1);

    // A path too long for the record is refused like a missing file.
    EXPECT_FALSE(qvx7_LoadTexture(std::string(300, 'x').c_str()));
    EXPECT_EQ(CountTextures(), 0);
}

// A file that is no PNG, or a damaged one, is not loaded, as a file not found is not: no record, so
// a material that names it counts it as not loaded and saves keep the files that name it. A console
// line says which file did not read, each time a load tries it.
TEST_F(TextureTest, FileThatIsNoPngIsNotLoaded)
{
    WriteFile("junk.png", "this is not a png file");
    std::vector<uint8_t> header = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    WriteFile("cut.png", std::string(header.begin(), header.end()));   // a PNG cut after its signature

    // A PNG whose header claims 100000 x 100000 pixels: refused before anything that size is allocated.
    WritePng("huge.png", 1, 1, Solid(1, 1, 0, 0, 0, 255));
    std::ifstream in(AppPath("huge.png"), std::ios::binary);
    std::string huge((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const unsigned char side[4] = {0x00, 0x01, 0x86, 0xa0};   // 100000, big-endian
    huge.replace(16, 4, (const char *)side, 4);
    huge.replace(20, 4, (const char *)side, 4);
    const uLong crc = crc32(0, (const Bytef *)huge.data() + 12, 17);   // chunk type and header data
    const unsigned char crcBytes[4] = {(unsigned char)(crc >> 24), (unsigned char)(crc >> 16),
                                       (unsigned char)(crc >> 8), (unsigned char)crc};
    huge.replace(29, 4, (const char *)crcBytes, 4);
    WriteFile("huge.png", huge);

    for (const char *path : {"junk.png", "cut.png", "huge.png"}) {
        consoleLines.clear();
        EXPECT_FALSE(qvx7_LoadTexture(path)) << path;
        EXPECT_EQ(qvx7_GetTextureFileByName(path), nullptr) << path;
        EXPECT_EQ(qvx7_GetTextureByName(path), 0u) << path;
        EXPECT_EQ(qvx7_LoadTextureForEditor(path), kTextureUnreadable) << path;
        ASSERT_EQ(consoleLines.size(), 2u) << path;
        EXPECT_EQ(consoleLines[1], "-- ERROR: Could not read PNG image \"" + AppPath(path) + "\"");
    }
    EXPECT_EQ(CountTextures(), 0);
}

TEST_F(TextureTest, ShrinkingRebuildsWideTexturesFromTheirFirstNarrowEnoughLevel)
{
    WritePng("wide.png", 256, 64, Solid(256, 64, 200, 100, 50, 255));
    WritePng("small.png", 32, 32, Solid(32, 32, 1, 2, 3, 255));
    ASSERT_TRUE(qvx7_LoadTexture("wide.png"));
    ASSERT_TRUE(qvx7_LoadTexture("small.png"));

    // A texture made in memory has no mip chain; it must be left alone.
    Texture *inMemory = new Texture();
    glGenTextures(1, &inMemory->glId);
    glBindTexture(GL_TEXTURE_2D, inMemory->glId);
    std::vector<uint8_t> pixels = Solid(512, 4, 9, 9, 9, 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 4, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    inMemory->madeInMemory = 1;
    inMemory->next = baseTexture.next;
    baseTexture.next = inMemory;

    qvx7_ScaleAllTexturesDownTo(1000);   // wider than every texture: nothing changes
    int w, h;
    TextureLevel(qvx7_GetTextureByName("wide.png"), 0, &w, &h);
    EXPECT_EQ(w, 256);

    // Halving stops at the first level not wider than asked: 256 x 64 to 128 gives 128 x 32, to 100 gives 64 x 16.
    qvx7_ScaleAllTexturesDownTo(128);
    std::vector<uint8_t> shrunk = TextureLevel(qvx7_GetTextureByName("wide.png"), 0, &w, &h);
    EXPECT_EQ(w, 128);
    EXPECT_EQ(h, 32);
    EXPECT_EQ(shrunk[0], 200);
    qvx7_ScaleAllTexturesDownTo(100);
    shrunk = TextureLevel(qvx7_GetTextureByName("wide.png"), 0, &w, &h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 16);
    TextureLevel(qvx7_GetTextureByName("small.png"), 0, &w, &h);
    EXPECT_EQ(w, 32);
    TextureLevel(inMemory->glId, 0, &w, &h);
    EXPECT_EQ(w, 512);

    for (int width : {0, -5}) {   // no level is that narrow: nothing is rebuilt, and it ends
        qvx7_ScaleAllTexturesDownTo(width);
        TextureLevel(qvx7_GetTextureByName("wide.png"), 0, &w, &h);
        EXPECT_EQ(w, 64);
    }
}

TEST_F(TextureTest, PreBindSkipsTheUnitsRecordedTextureAndForgetsDeletedNames)
{
    WritePng("a.png", 1, 1, Solid(1, 1, 1, 1, 1, 255));
    ASSERT_TRUE(qvx7_LoadTexture("a.png"));
    const GLuint a = qvx7_GetTextureByName("a.png");
    qvx7_glActiveTextureARB(GL_TEXTURE0_ARB);
    qvx7_PreBindTexture(a);
    EXPECT_EQ(gLastTex[0], a);

    // Bind another name behind the recorder's back: a pre-bind of the recorded name makes no GL call.
    GLuint other;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    qvx7_PreBindTexture(a);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ((GLuint)bound, other);
    glDeleteTextures(1, &other);

    qvx7_DeleteAllTextures();
    EXPECT_EQ(CountTextures(), 0);
    EXPECT_EQ(gLastTex[0], 0u);
}

TEST_F(TextureTest, EditorLoadAndListCommands)
{
    EXPECT_EQ(TakeText(qvx7_GetTexturesList__s()), "");
    WritePng("Data/a.png", 1, 1, Solid(1, 1, 1, 1, 1, 255));
    WritePng("Data/b.png", 1, 1, Solid(1, 1, 1, 1, 1, 255));
    EXPECT_EQ(TakeText(qvx7_LoadTexture_s_b("Data/a.png")), "false");
    EXPECT_EQ(TakeText(qvx7_LoadTexture_s_b("Data:a.png")), "true");     // loaded before
    EXPECT_EQ(TakeText(qvx7_LoadTexture_s_b("Data/none.png")), "true");  // missing
    EXPECT_EQ(TakeText(qvx7_LoadTexture_s_b("\"Data/b.png\"")), "true");  // quotes are not removed
    EXPECT_EQ(TakeText(qvx7_LoadTexture_s_b("Data/b.png")), "false");
    EXPECT_EQ(TakeText(qvx7_GetTexturesList__s()), "Data/a.png\nData/b.png");
    EXPECT_EQ(baseLoadedFile.next, nullptr);   // the editor's load keeps the loaded-files list
    EXPECT_TRUE(consoleLines.empty());         // and reports no missing file
}

TEST_F(TextureTest, ColourSamplingMapsTheRectangleOntoTheTexture)
{
    // 2 x 2: red, green / blue, white.
    WritePng("s.png", 2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128});
    const std::string red = "1.000000, 0.000000, 0.000000, 1.000000";
    const std::string green = "0.000000, 1.000000, 0.000000, 1.000000";
    const std::string white = "1.000000, 1.000000, 1.000000, 0.501961";
    struct Case {
        const char *path;
        int left, top, right, bottom, x, y;
        std::string expected;
    } cases[] = {
        {"s.png", 100, 100, 200, 200, 110, 110, red},
        {"s.png", 100, 100, 200, 200, 160, 110, green},
        {"s.png", 100, 100, 200, 200, 199, 199, white},
        {"s.png", 100, 100, 200, 200, 5000, 5000, white},   // outside: clamped to the last texel
        {"s.png", 100, 100, 200, 200, -5000, 0, red},       // outside: clamped to the first texel
        {"s.png", 100, 100, 100, 200, 100, 150, ""},         // empty rectangle
        {"s.png", 100, 100, 200, 100, 150, 100, ""},
        {"none.png", 0, 0, 10, 10, 5, 5, ""},                // no such texture
    };
    for (const Case &c : cases)
        EXPECT_EQ(TakeText(qvx7_GetColorInTexture_s6i_4f(c.path, c.left, c.top, c.right, c.bottom, c.x, c.y)),
                  c.expected)
            << c.path << " " << c.x << "," << c.y;
}

TEST_F(TextureTest, CommandsReachLuaWithTheirResultsAsValues)
{
    WritePng("s.png", 2, 1, {255, 0, 0, 255, 0, 0, 255, 51});
    lua_State *L = luaL_newstate();
    qvx7_LinkLuaEditorFunctions(L);
    ASSERT_EQ(luaL_dostring(L, "loadedNow = qvx7_LoadTexture_s_b('s.png')\n"
                               "list = qvx7_GetTexturesList__s()\n"
                               "r, g, b, a = qvx7_GetColorInTexture_s6i_4f('s.png', 0, 0, 20, 10, 15, 5)\n"
                               "qvx7_ScaleAllTexturesDownToWidth_i(1.9)"),
              0)
        << lua_tostring(L, -1);
    const struct {
        const char *global;
        double value;
    } numbers[] = {{"r", 0.0}, {"g", 0.0}, {"b", 1.0}, {"a", 0.2}};
    for (const auto &n : numbers) {
        lua_getglobal(L, n.global);
        EXPECT_NEAR(lua_tonumber(L, -1), n.value, 1e-6) << n.global;
        lua_pop(L, 1);
    }
    lua_getglobal(L, "loadedNow");
    EXPECT_TRUE(lua_isboolean(L, -1) && !lua_toboolean(L, -1));
    lua_getglobal(L, "list");
    EXPECT_STREQ(lua_tostring(L, -1), "s.png");
    lua_close(L);
    int w, h;
    TextureLevel(qvx7_GetTextureByName("s.png"), 0, &w, &h);
    EXPECT_EQ(w, 1);   // shrunk to the width 1 that the truncated 1.9 asks for
}

}  // namespace
