// Bitmap fonts: glyph widths measured from the glyph images, string drawing and measuring.
#include "model/gl/fonts.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/allocate.h"

// The texture coordinates below treat each image as 256 by 256 pixels: 0.125 is 32 / 256 and
// 0.1640625 is 42 / 256, so the 8 by 6 cells hold 48 glyphs.
enum { kCellWidth = 32, kCellHeight = 42, kCellColumns = 8, kCellRows = 6, kGlyphsPerImage = 48 };
static const float kDesignSize = 32.0f;
static const float kEmptyGlyphWidth = 20.0f;

// Glyph g of the images is the character at position g of this text.
static constexpr char kGlyphOrder[] =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890~!@#$^&*()-=+;:'\",./?[]| <>`\\{}_%";

// Maps each character to its position in kGlyphOrder. The table starts zeroed, so a character not
// in that text draws and measures as glyph 0. The 95 listed characters fit the 96 cells of the two
// images.
static constexpr std::array<int32_t, 256> BuildCharTable(void)
{
    std::array<int32_t, 256> table{};
    for (int g = 0; kGlyphOrder[g]; g++)
        table[(unsigned char)kGlyphOrder[g]] = g;
    return table;
}
const std::array<int32_t, 256> gAsciiToTextureCharTable = BuildCharTable();

static const char *const kDefaultFontImage1 = "Data/FontPngs/default32_1.png";
static const char *const kDefaultFontImage2 = "Data/FontPngs/default32_2.png";

// ---------------------------------------------------------------- glyph measuring

// Alpha of pixel (x, y), or 0 outside the image.
static uint8_t AlphaAt(const std::vector<uint8_t> &pixels, int width, int height, int x, int y)
{
    // Pixels are four bytes each, with alpha last. Because reading outside the image gives 0, an
    // empty pixel buffer (no texture, width 0) measures every glyph as 20.
    if (x < 0 || y < 0 || x >= width || y >= height)
        return 0;
    return pixels[((size_t)y * width + x) * 4 + 3];
}

// The glyph's width: up to the rightmost inked column of its cell; 20 for a cell whose ink lies only
// in its two leftmost columns, or that has none.
static int MeasureGlyphCell(const std::vector<uint8_t> &pixels, int width, int height, int row, int column)
{
    const int cellLeft = kCellWidth * column, cellTop = kCellHeight * row;
    int x = cellLeft + kCellWidth - 1;
    // Scans columns from the cell's right edge leftwards and stops at the first column with any
    // nonzero alpha. The leftmost column is never tested, so a cell with no ink leaves x at
    // cellLeft.
    for (; x > cellLeft; x--) {
        bool inked = false;
        for (int y = cellTop; y < cellTop + kCellHeight && !inked; y++)
            inked = AlphaAt(pixels, width, height, x, y) != 0;
        if (inked)
            break;
    }
    // Example: rightmost ink at offset 15 gives a width of 16. Ink only at offset 1, or none at
    // all (x left at offset 0), gives 20.
    return x - cellLeft < 2 ? (int)kEmptyGlyphWidth : x - cellLeft + 1;
}

static void MeasureGlyphImage(Font *font, GLuint glId, int firstGlyph)
{
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    // With no texture id the buffer stays empty, and width and height stay 0.
    if (glId)
        qvx7_ReadTextureLevel(glId, 0, pixels, &width, &height);
    for (int cell = 0; cell < kGlyphsPerImage; cell++) {
        // Example: cell 13 lies in row 1, column 5. Its u runs from 0.625 to 0.625 plus the width
        // over 256, and its v from 0.1640625 to 0.328125.
        const int row = cell / kCellColumns, column = cell % kCellColumns;
        const int glyph = firstGlyph + cell;
        const int pixelWidth = MeasureGlyphCell(pixels, width, height, row, column);
        font->glyphPixels[glyph] = pixelWidth;
        font->glyphWidth[glyph] = (float)pixelWidth;
        font->glyphU[glyph][0] = column * 0.125f;
        font->glyphU[glyph][1] = column * 0.125f + pixelWidth / 256.0f;
        font->glyphV[glyph][0] = row * 0.1640625f;
        font->glyphV[glyph][1] = (row + 1) * 0.1640625f;
    }
}

void qvx7_SetupFont(Font *font, const char *firstPath, const char *secondPath)
{
    qvx7_LoadTexture(firstPath);
    qvx7_LoadTexture(secondPath);
    snprintf(font->textureName1, sizeof font->textureName1, "%s", firstPath);
    snprintf(font->textureName2, sizeof font->textureName2, "%s", secondPath);
    font->glId1 = qvx7_GetTextureByName(firstPath);
    font->glId2 = qvx7_GetTextureByName(secondPath);
    // The second image fills glyphs 48 to 95, which the draw code picks by index.
    MeasureGlyphImage(font, font->glId1, 0);
    MeasureGlyphImage(font, font->glId2, kGlyphsPerImage);
}

Font *qvx7_GetFontByName(const char *name)
{
    if (!name)
        return nullptr;
    Font *first = nullptr;
    // Only the first image name is compared. A match with nonzero levelUses wins over an earlier
    // match without it; otherwise the first match is returned.
    for (int32_t i = 0; i < gNumFonts; i++) {
        if (strcmp(gFonts[i].textureName1, name) != 0)
            continue;
        if (gFonts[i].levelUses)
            return &gFonts[i];
        if (!first)
            first = &gFonts[i];
    }
    return first;
}

Font *qvx7_GetFontByImages(const char *firstPath, const char *secondPath)
{
    // Both image names must match, and the first such font is returned.
    for (int32_t i = 0; i < gNumFonts; i++)
        if (strcmp(gFonts[i].textureName1, firstPath) == 0 && strcmp(gFonts[i].textureName2, secondPath) == 0)
            return &gFonts[i];
    return nullptr;
}

// ---------------------------------------------------------------- drawing and measuring

static bool IsLineBreak(char c)
{
    return c == '\n' || c == '\r';
}

void qvx7_NewDrawString(const Font *font, const char *text, float x, float y, float size)
{
    if (!font || !text)
        return;
    // Widths were measured at the design size of 32, so size 16 halves every width and gives a
    // line height of 21.
    const float scale = size / kDesignSize;
    const float lineHeight = kCellHeight * scale;
    // Blending and texturing stay enabled when the call returns.
    glEnable(GL_BLEND);
    glEnable(GL_TEXTURE_2D);
    float penX = x, penY = y;
    for (const char *c = text; *c; c++) {
        if (IsLineBreak(*c)) {
            penX = x;
            // Example: size 20 gives a line height of 26.25, so the pen moves down 26 while each
            // quad stays 26.25 tall. A CR LF pair moves down two lines.
            penY += (float)(int)lineHeight;   // drawing moves down by whole pixels
            continue;
        }
        const int g = gAsciiToTextureCharTable[(unsigned char)*c];
        // Glyph indices 48 and above come from the second image.
        qvx7_PreBindTexture(g >= kGlyphsPerImage ? font->glId2 : font->glId1);
        const float w = font->glyphWidth[g] * scale;
        const float *u = font->glyphU[g], *v = font->glyphV[g];
        glBegin(GL_QUADS);
        glTexCoord2f(u[0], v[0]);
        glVertex2f(penX, penY);
        glTexCoord2f(u[1], v[0]);
        glVertex2f(penX + w, penY);
        glTexCoord2f(u[1], v[1]);
        glVertex2f(penX + w, penY + lineHeight);
        glTexCoord2f(u[0], v[1]);
        glVertex2f(penX, penY + lineHeight);
        glEnd();
        penX += w;
    }
}

void qvx7_MeasureString(const Font *font, const char *text, float size, float *width, float *height)
{
    // The outputs are set before the null check, so a null font or text still reports zero width
    // and one line height.
    const float scale = size / kDesignSize;
    *width = 0.0f;
    *height = kCellHeight * scale;
    if (!font || !text)
        return;
    float lineWidth = 0.0f;
    for (const char *c = text; *c; c++) {
        // Each break adds an unrounded line height, unlike the whole-pixel step of drawing, and
        // restarts the line width. The reported width is that of the widest line.
        if (IsLineBreak(*c)) {
            lineWidth = 0.0f;
            *height += kCellHeight * scale;
            continue;
        }
        lineWidth += font->glyphWidth[gAsciiToTextureCharTable[(unsigned char)*c]] * scale;
        if (lineWidth > *width)
            *width = lineWidth;
    }
}

// ---------------------------------------------------------------- start-up and full clear

void qvx7_InitDefaultFont(void)
{
    // Drops every font and leaves one record set up from the default images.
    free(gFonts);
    gFonts = qvx7_AllocateRecords<Font>(1, "the fonts");
    gNumFonts = 1;
    qvx7_SetupFont(&gFonts[0], kDefaultFontImage1, kDefaultFontImage2);
}

void qvx7_CutFontsToDefault(void)
{
    if (!gFonts) {
        qvx7_InitDefaultFont();
        return;
    }
    // If shrinking fails, the larger block is kept and only the count drops to 1.
    Font *kept = (Font *)realloc(gFonts, sizeof(Font));
    if (kept)
        gFonts = kept;
    gNumFonts = 1;
    // The names are copied out first because qvx7_SetupFont writes the same fields it would
    // otherwise read from.
    const std::string firstPath = gFonts[0].textureName1, secondPath = gFonts[0].textureName2;
    qvx7_SetupFont(&gFonts[0], firstPath.c_str(), secondPath.c_str());
}
