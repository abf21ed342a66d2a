// Texture painting read back from GL: where a stamp lands and how it is cut at the edges, and how each
// mode combines brush and target.
#include "model/gl/gl_fixture.h"

#include <cmath>
#include <limits>

#include "model/gl/texture_paint.h"

namespace {

// One brush rectangle painted into the target: its place in the target and in the brush.
struct Patch {
    int targetX, targetY, brushX, brushY, width, height;
};

class TexturePaintTest : public GLResourceTest {
protected:
    // A texture of the given size made in memory and filled with the pixels.
    static void MakeTexture(const char *name, int width, int height, const std::vector<uint8_t> &rgba)
    {
        ASSERT_TRUE(qvx7_MakeBlankTexture(name, width, height));
        qvx7_BindTextureNow(qvx7_GetTextureByName(name));
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    }

    // A pattern whose every texel differs from its neighbours in each channel.
    static std::vector<uint8_t> Pattern(int width, int height, int seed)
    {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                rgba.insert(rgba.end(), {(uint8_t)(seed + x), (uint8_t)(seed + 32 + y), (uint8_t)(seed + x * y), 255});
        return rgba;
    }

    static std::vector<uint8_t> Level0(const char *name, int *width, int *height)
    {
        return TextureLevel(qvx7_GetTextureByName(name), 0, width, height);
    }
};

// A 4 x 4 brush replaces texels of an empty 8 x 8 target; the patches are where its texels must land.
TEST_F(TexturePaintTest, StampsLandWhereTheCoordinateAndTheEdgesPutThem)
{
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    const float kInf = std::numeric_limits<float>::infinity();
    const struct {
        const char *name;
        int brushSide;
        float u, v;
        int32_t seam;
        std::vector<Patch> patches;
    } kCases[] = {
        {"centred, whole", 4, 0.5f, 0.5f, kSeamRepeat, {{2, 2, 0, 0, 4, 4}}},
        {"corner: last halves only", 4, 0, 0, kSeamOnce, {{0, 0, 2, 2, 2, 2}}},
        {"corner repeated at the opposite corner", 4, 0, 0, kSeamRepeat, {{0, 0, 2, 2, 2, 2}, {6, 6, 0, 0, 2, 2}}},
        {"cut across only, repeated across only", 4, 0, 0.5f, kSeamRepeat, {{0, 2, 2, 0, 2, 4}, {6, 2, 0, 0, 2, 4}}},
        {"cut down only, repeated down only", 4, 0.5f, 1, kSeamRepeat, {{2, 6, 0, 0, 4, 2}, {2, 0, 0, 2, 4, 2}}},
        {"outside 0..1 is held at the edges", 4, -5, 9, kSeamOnce, {{0, 6, 2, 0, 2, 2}}},
        {"no number counts as 0, infinity as 1", 4, kNaN, kInf, kSeamOnce, {{0, 6, 2, 0, 2, 2}}},
        {"a NaN repeat stays at 0", 4, kNaN, 0.5f, kSeamRepeat, {{0, 2, 2, 0, 2, 4}}},
        {"a brush larger than the target fills it", 16, 0.5f, 0.5f, kSeamRepeat, {{0, 0, 4, 4, 8, 8}}},
        {"a larger brush off the corner", 16, 0, 0, kSeamOnce, {{0, 0, 8, 8, 8, 8}}},
    };
    for (const auto &c : kCases) {
        const std::vector<uint8_t> brush = Pattern(c.brushSide, c.brushSide, 100);
        MakeTexture("brush", c.brushSide, c.brushSide, brush);
        MakeTexture("target", 8, 8, std::vector<uint8_t>(8 * 8 * 4, 0));
        qvx7_DrawInTexture("target", "brush", c.u, c.v, 'r', c.seam);

        std::vector<uint8_t> expected(8 * 8 * 4, 0);
        for (const Patch &p : c.patches)
            for (int r = 0; r < p.height; r++)
                for (int col = 0; col < p.width; col++)
                    memcpy(&expected[((p.targetY + r) * 8 + p.targetX + col) * 4],
                           &brush[((p.brushY + r) * c.brushSide + p.brushX + col) * 4], 4);
        int width, height;
        EXPECT_EQ(Level0("target", &width, &height), expected) << c.name;
        qvx7_DeleteAllTextures();
    }
}

// A 2 x 2 brush of one colour centred on a 4 x 4 target of one colour: the middle 2 x 2 texels get
// the mode's result, the rest stay.
TEST_F(TexturePaintTest, ModesCombineEachChannel)
{
    const struct {
        const char *name;
        int32_t mode;
        std::vector<uint8_t> brush, target, result;
    } kCases[] = {
        {"sum less 255, white brush: unchanged", 'k', {255, 255, 255, 255}, {10, 128, 200, 77}, {10, 128, 200, 77}},
        {"sum less 255, black brush: black", 'k', {0, 0, 0, 255}, {10, 128, 200, 77}, {0, 0, 0, 77}},
        {"sum less 255, grey", 'k', {100, 100, 100, 100}, {200, 155, 154, 0}, {45, 0, 0, 0}},
        {"multiply, white brush: one less", 'i', {255, 255, 255, 255}, {0, 1, 128, 255}, {0, 0, 127, 254}},
        {"multiply, half", 'i', {128, 128, 0, 64}, {255, 100, 200, 255}, {127, 50, 0, 63}},
        {"replace without reading", 'j', {1, 2, 3, 4}, {10, 128, 200, 77}, {1, 2, 3, 4}},
        {"any other code replaces", 'x', {1, 2, 3, 4}, {10, 128, 200, 77}, {1, 2, 3, 4}},
    };
    for (const auto &c : kCases) {
        MakeTexture("brush", 2, 2, Solid(2, 2, c.brush[0], c.brush[1], c.brush[2], c.brush[3]));
        MakeTexture("target", 4, 4, Solid(4, 4, c.target[0], c.target[1], c.target[2], c.target[3]));
        qvx7_DrawInTexture("target", "brush", 0.5f, 0.5f, c.mode, kSeamRepeat);
        int width, height;
        const std::vector<uint8_t> texels = Level0("target", &width, &height);
        ASSERT_EQ(texels.size(), 64u);
        for (int i = 0; i < 16; i++) {
            const bool inside = i % 4 >= 1 && i % 4 <= 2 && i / 4 >= 1 && i / 4 <= 2;
            const std::vector<uint8_t> texel(texels.begin() + i * 4, texels.begin() + i * 4 + 4);
            EXPECT_EQ(texel, inside ? c.result : c.target) << c.name << ", texel " << i;
        }
        qvx7_DeleteAllTextures();
    }
}

// Names that name no texture paint nothing; painting a loaded texture leaves its smaller mip levels.
TEST_F(TexturePaintTest, UnknownNamesAndMipLevelsAreLeftAlone)
{
    MakeTexture("target", 4, 4, Solid(4, 4, 9, 9, 9, 9));
    MakeTexture("brush", 2, 2, Solid(2, 2, 1, 1, 1, 1));
    qvx7_DrawInTexture("target", "no brush", 0.5f, 0.5f, 'j', kSeamRepeat);
    qvx7_DrawInTexture("no target", "brush", 0.5f, 0.5f, 'j', kSeamRepeat);
    qvx7_DrawInTexture("", "", 0.5f, 0.5f, 'j', kSeamRepeat);
    int width, height;
    EXPECT_EQ(Level0("target", &width, &height), Solid(4, 4, 9, 9, 9, 9));

    WritePng("loaded.png", 8, 8, Solid(8, 8, 200, 200, 200, 255));
    ASSERT_TRUE(qvx7_LoadTexture("loaded.png"));
    const GLuint loaded = qvx7_GetTextureByName("loaded.png");
    const std::vector<uint8_t> level1 = TextureLevel(loaded, 1, &width, &height);
    ASSERT_EQ(width, 4);
    qvx7_DrawInTexture("loaded.png", "brush", 0.5f, 0.5f, 'j', kSeamRepeat);
    EXPECT_EQ(TextureLevel(loaded, 1, &width, &height), level1);
    EXPECT_NE(TextureLevel(loaded, 0, &width, &height), Solid(8, 8, 200, 200, 200, 255));
}

}  // namespace
