// Bitmap fonts: two 256 x 256 glyph textures of 8 x 6 cells of 32 x 42 pixels, widths from the alpha ink.
#pragma once

#include <array>
#include <cstdint>

struct Font {
    char textureName1[1024];  // path of the first glyph image, as given; also the font's name
    char textureName2[1024];
    uint32_t glId1, glId2;    // GL names of the two glyph textures (0 when an image is missing)
    float glyphWidth[96];     // in texture pixels at the design size 32
    int32_t glyphPixels[96];
    float glyphU[96][2];      // left, right texture coordinate
    float glyphV[96][2];      // top, bottom texture coordinate
    uint8_t levelUses;        // loaded by the level in the scene (since the last scene clear)
};

// Character code to glyph 0..94 of the glyph images; unknown codes to 0 ('a').
extern const std::array<int32_t, 256> gAsciiToTextureCharTable;

// Loads both glyph images as textures, keeps the paths and GL names and measures every glyph.
void qvx7_SetupFont(Font *font, const char *firstPath, const char *secondPath);

// A font whose first path equals name exactly: the first of them that the level in the scene loaded,
// else the first of them; none when no font has that first path. Fonts stay loaded from level to
// level, so a name may be the first path of another level's font too: the level's own comes first,
// as it does when the level is loaded alone.
Font *qvx7_GetFontByName(const char *name);

// The font set up from exactly these two images, or none.
Font *qvx7_GetFontByImages(const char *firstPath, const char *secondPath);

// Draws text with its top-left corner at pixel (x, y) of the 2D projection, scaled from size 32.
void qvx7_NewDrawString(const Font *font, const char *text, float x, float y, float size);

// The pixel width of the widest line and the total height of text as drawn at size.
void qvx7_MeasureString(const Font *font, const char *text, float size, float *width, float *height);

// Start-up: makes font 0, the only font, from the default glyph images.
void qvx7_InitDefaultFont(void);

// Full scene clear: cuts the fonts back to font 0 and sets it up again from its images, whose textures
// the clear has deleted, so that it stays drawable.
void qvx7_CutFontsToDefault(void);
