// Text boxes: screen texts drawn over the 3D view, addressed by their 1-based number.
#pragma once

#include <cstdint>

struct Font;
struct lua_State;

struct Textbox {
    char text[8192];            // at most 8191 characters; a line feed or carriage return starts a line
    float colour[4];            // red, green, blue, alpha, 0 to 1
    int32_t size;               // 32 draws the glyphs at their own size
    Font *font;                 // an element of gFonts; none draws nothing
    uint8_t selected;           // selected in the editor
    uint8_t hud;                // heads-up: the editor neither picks, drags nor outlines it, a press on it goes on
    int16_t top, left, bottom, right;  // window pixels, y down; the text starts at left, top
};

// Appends a white, empty text box of size 32 in the font of that name (none when no font bears it:
// in a level load the name is then noted as a file not found),
// 10 pixels from the left at half the drawable's height, 20 by 32 pixels; returns the new count.
uint32_t qvx7_AddTextbox(const char *fontName);
// Text box number k (1-based), or none when k is outside 1 to gNumTextboxes.
Textbox *qvx7_GetTextbox(int32_t k);
// Removes text box number k (1-based), moving the later ones down; out of range does nothing.
void qvx7_DeleteTextbox(int32_t k);
// Adds the font made from the two glyph images unless a font has these two. A font is the pair: one
// that shares only its first image with a loaded font (the default one, or another level's) is a font
// of its own. The font array grows by one record; every text box keeps its font in the new array.
// An image path longer than the record holds (1023 bytes) adds nothing but a console line, and in a
// level load a note of a file not found.
void qvx7_AddFont(const char *firstPath, const char *secondPath);
// The scene clear: the fonts stay loaded for the next level, which lists only those it loads.
void qvx7_ForgetLevelFonts(void);
// Frees the array: no text box is left.
void qvx7_FreeTextboxes(void);

// Sets the text, cut to the 8191 characters that the record holds.
void qvx7_SetTextboxText(Textbox *box, const char *text);
// Sets the font of that name, none when no font bears it (noted in a level load, as qvx7_AddTextbox).
// With a second image, the font of exactly these two images, none when no font has them: fonts that
// share their first image are told apart so.
void qvx7_SetTextboxFont(Textbox *box, const char *name, const char *secondImage = nullptr);
// The name of the text box's font (its first texture name), or the empty text when it has none.
const char *qvx7_TextboxFontName(const Textbox *box);
// Places the text's start at window pixels left, top, each held to -32768 to 32767 as the record
// keeps them; false when one was held (the box is not where it was asked to be).
bool qvx7_PlaceTextbox(Textbox *box, int32_t left, int32_t top);
// Measures the text in its font and size: right and bottom follow from left and top, held as they are.
void qvx7_MeasureTextbox(Textbox *box);

// Whether the `count` number arguments from k on, given for a text box's colour, place or size, are
// finite as 32-bit floats. Otherwise a console line and false, and the setter leaves the box as it
// was: a box saved with such a number would come back invisible or out of place.
bool qvx7_TextboxArgsFinite(lua_State *L, int k, int count);
