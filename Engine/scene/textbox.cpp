// Text boxes: screen texts drawn over the 3D view, addressed by their 1-based number.
#include "scene/textbox.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "model/gl/fonts.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/allocate.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/record_array.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "scene/scene_globals.h"

// The font of that name, none when no font bears it. A name that finds none is noted in a level load
// (in the form a font image not found is reported): a save would write the box with no font.
static Font *FontNamed(const char *name)
{
    Font *font = qvx7_GetFontByName(name ? name : "");
    if (!font && name && name[0]) qvx7_NoteFileNotFoundInLevelLoad((std::string(routePath) + name).c_str());
    return font;
}

uint32_t qvx7_AddTextbox(const char *fontName)
{
    Textbox &box = qvx7_AppendRecord(gTextboxes, gNumTextboxes, "the text boxes");
    box.font = FontNamed(fontName);
    box.top = (int16_t)((screenRect.bottom - screenRect.top) / 2);
    box.left = 10;
    box.bottom = (int16_t)(box.top + 32);
    box.right = (int16_t)(box.left + 20);
    for (float &c : box.colour) c = 1.0f;
    box.size = 32;
    return gNumTextboxes;
}

Textbox *qvx7_GetTextbox(int32_t k)
{
    return k >= 1 && (uint32_t)k <= gNumTextboxes ? &gTextboxes[k - 1] : nullptr;
}

void qvx7_DeleteTextbox(int32_t k)
{
    Textbox *box = qvx7_GetTextbox(k);
    if (!box) return;
    memmove(box, box + 1, (size_t)(gNumTextboxes - (uint32_t)k) * sizeof(Textbox));
    gNumTextboxes--;
}

// An image that did not load leaves the font without its glyphs: noted in a level load as a file not
// found, as a missing sound or texture is, so that saves keep the script that loads it. A font loaded
// before is looked at too, since each load notes its own.
static void NoteFontImagesNotLoaded(const char *firstPath, const char *secondPath)
{
    for (const char *path : {firstPath, secondPath})
        if (!qvx7_GetTextureByName(path)) qvx7_NoteFileNotFoundInLevelLoad((std::string(routePath) + path).c_str());
}

void qvx7_AddFont(const char *firstPath, const char *secondPath)
{
    // A name cut to the record could name another file: one that does not fit is not found.
    for (const char *path : {firstPath, secondPath})
        if (strlen(path) >= sizeof(Font::textureName1)) {
            const std::string full = std::string(routePath) + path;
            qvx7_ErrorFileNotFound(full.c_str());
            qvx7_NoteFileNotFoundInLevelLoad(full.c_str());
            return;
        }
    if (Font *loaded = qvx7_GetFontByImages(firstPath, secondPath)) {
        loaded->levelUses = 1;
        NoteFontImagesNotLoaded(firstPath, secondPath);
        return;
    }
    const size_t count = size_t(gNumFonts > 0 ? gNumFonts : 0);
    Font *grown = qvx7_AllocateRecords<Font>(count + 1, "the fonts");
    for (uint32_t i = 0; i < gNumTextboxes; i++) {
        Font *&font = gTextboxes[i].font;
        if (font >= gFonts && font < gFonts + count) font = grown + (font - gFonts);
    }
    if (count) memcpy(grown, gFonts, count * sizeof(Font));
    free(gFonts);
    gFonts = grown;
    qvx7_SetupFont(&gFonts[count], firstPath, secondPath);
    gFonts[count].levelUses = 1;
    gNumFonts = int32_t(count + 1);
    NoteFontImagesNotLoaded(firstPath, secondPath);
}

void qvx7_ForgetLevelFonts(void)
{
    for (int32_t i = 0; i < gNumFonts; i++) gFonts[i].levelUses = 0;
}

void qvx7_FreeTextboxes(void)
{
    free(gTextboxes);
    gTextboxes = nullptr;
    gNumTextboxes = 0;
}

// ---------------------------------------------------------------- fields

void qvx7_SetTextboxText(Textbox *box, const char *text)
{
    snprintf(box->text, sizeof box->text, "%s", text ? text : "");
}

void qvx7_SetTextboxFont(Textbox *box, const char *name, const char *secondImage)
{
    box->font = secondImage ? qvx7_GetFontByImages(name ? name : "", secondImage) : FontNamed(name);
}

const char *qvx7_TextboxFontName(const Textbox *box)
{
    return box->font ? box->font->textureName1 : "";
}

// The record keeps window pixels in 16 bits: a place or edge beyond them is held at the nearer end,
// so that what is read back is what was asked for wherever it fits, and off the window where not.
static int16_t HeldPixel(int64_t pixel)
{
    return (int16_t)(pixel < INT16_MIN ? INT16_MIN : pixel > INT16_MAX ? INT16_MAX : pixel);
}

bool qvx7_PlaceTextbox(Textbox *box, int32_t left, int32_t top)
{
    box->left = HeldPixel(left);
    box->top = HeldPixel(top);
    return box->left == left && box->top == top;
}

void qvx7_MeasureTextbox(Textbox *box)
{
    float width, height;
    qvx7_MeasureString(box->font, box->text, (float)box->size, &width, &height);
    box->right = HeldPixel(box->left + (int64_t)qvx7_SaturateToInt32(width));
    box->bottom = HeldPixel(box->top + (int64_t)qvx7_SaturateToInt32(height));
}

bool qvx7_TextboxArgsFinite(lua_State *L, int k, int count)
{
    for (int i = 0; i < count; i++) {
        if (std::isfinite(qvx7_ArgFloat(L, k + i))) continue;
        qvx7_OutputToConsole("-- A text box keeps its colour, place and size: a number given for them is not finite");
        return qvx7_Taken(L, false);
    }
    return true;
}
