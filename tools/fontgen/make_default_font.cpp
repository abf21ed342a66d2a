// Renders the default font's two glyph images (8 x 6 cells of 32 x 42 pixels, white with alpha ink)
// from a TrueType font with FreeType, in the engine's glyph order.
//
// The engine takes a glyph's width from the rightmost inked column of its cell. So that each glyph
// advances by the font's own advance (and a space is not 20 pixels wide), the column at the advance
// gets one pixel of alpha 1 on the baseline: invisible, but counted as ink.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

const char kGlyphOrder[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890~!@#$^&*()-=+;:'\",./?[]| <>`\\{}_%";
const int kImageSize = 256, kCellWidth = 32, kCellHeight = 42, kColumns = 8, kGlyphsPerImage = 48;
const int kPixelSize = 28;

struct Image {
    std::vector<unsigned char> rgba = std::vector<unsigned char>(kImageSize * kImageSize * 4, 0);

    Image()
    {
        // White everywhere, so that filtering at the ink's edges blends towards white, not black.
        for (size_t i = 0; i < rgba.size(); i += 4)
            rgba[i] = rgba[i + 1] = rgba[i + 2] = 255;
    }

    void SetAlpha(int x, int y, unsigned char alpha)
    {
        unsigned char &a = rgba[((size_t)y * kImageSize + x) * 4 + 3];
        a = std::max(a, alpha);
    }
};

void DrawGlyph(FT_Face face, char c, int baseline, Image &image, int cell)
{
    if (FT_Load_Char(face, (unsigned char)c, FT_LOAD_RENDER)) {
        fprintf(stderr, "no glyph for '%c'\n", c);
        return;
    }
    const FT_GlyphSlot slot = face->glyph;
    const int cellLeft = (cell % kColumns) * kCellWidth, cellTop = (cell / kColumns) * kCellHeight;
    const int left = std::max(0, slot->bitmap_left);
    const int top = baseline - slot->bitmap_top;
    for (unsigned row = 0; row < slot->bitmap.rows; row++)
        for (unsigned col = 0; col < slot->bitmap.width; col++) {
            const int x = left + (int)col, y = top + (int)row;
            if (x < 0 || x >= kCellWidth || y < 0 || y >= kCellHeight)
                continue;   // ink never reaches a neighbouring cell
            const unsigned char alpha = slot->bitmap.buffer[row * slot->bitmap.pitch + col];
            if (alpha)
                image.SetAlpha(cellLeft + x, cellTop + y, alpha);
        }
    const int advance = std::min(kCellWidth, (int)std::lround(slot->advance.x / 64.0));
    if (advance >= 3)
        image.SetAlpha(cellLeft + advance - 1, cellTop + std::min(baseline, kCellHeight - 1), 1);
}

bool WritePng(const std::string &path, const Image &image)
{
    png_image png;
    memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = png.height = kImageSize;
    png.format = PNG_FORMAT_RGBA;
    return png_image_write_to_file(&png, path.c_str(), 0, image.rgba.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s font.ttf output-folder/\n", argv[0]);
        return 2;
    }
    FT_Library library;
    FT_Face face;
    if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], 0, &face) ||
        FT_Set_Pixel_Sizes(face, 0, kPixelSize)) {
        fprintf(stderr, "cannot open font %s\n", argv[1]);
        return 1;
    }
    // Centre the font's ascender-to-descender span in the cell's height.
    const int ascender = (int)(face->size->metrics.ascender >> 6);
    const int descender = (int)(-face->size->metrics.descender >> 6);
    const int baseline = (kCellHeight - ascender - descender) / 2 + ascender;

    Image images[2];
    for (int g = 0; kGlyphOrder[g]; g++)
        DrawGlyph(face, kGlyphOrder[g], baseline, images[g / kGlyphsPerImage], g % kGlyphsPerImage);

    const std::string folder = argv[2];
    for (int i = 0; i < 2; i++) {
        const std::string path = folder + "default32_" + std::to_string(i + 1) + ".png";
        if (!WritePng(path, images[i])) {
            fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        printf("wrote %s\n", path.c_str());
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return 0;
}
