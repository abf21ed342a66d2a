// The frame's screen pass: text boxes, their stippled outlines and the tooltip, in window pixels.
#include "render/frame_screen.h"

#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "model/gl/fonts.h"
#include "model/model_globals.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "scene/scene_globals.h"
#include "scene/textbox.h"

static const uint32_t kStippleStepMs = 150;
static const float kTooltipTextSize = 11.0f;

// The selected outlines' pattern moves one bit to the left every 150 ms, the top bit coming back in
// at the bottom, so that a selection seems to crawl around its box.
static void screen_AnimateStipple(void)
{
    if ((uint32_t)(gCurrentTime - gLastStippleAnimTime) <= kStippleStepMs)
        return;
    gStipplePattern = (uint16_t)(gStipplePattern << 1 | gStipplePattern >> 15);
    gLastStippleAnimTime = gCurrentTime;
}

// In array order, each in its colour and font with its top-left corner at the rectangle's.
static void screen_Textboxes(void)
{
    for (uint32_t k = 0; k < gNumTextboxes; k++) {
        const Textbox &box = gTextboxes[k];
        glColor4fv(box.colour);
        qvx7_NewDrawString(box.font, box.text, box.left, box.top, (float)box.size);
    }
}

// Level editing only: every text box gets a white stippled outline (factor 3); a selected one the
// moving pattern.
static void screen_TextboxOutlines(void)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_LINE_STIPPLE);
    screen_AnimateStipple();
    for (uint32_t k = 0; k < gNumTextboxes; k++) {
        const Textbox &box = gTextboxes[k];
        glLineStipple(3, box.selected ? gStipplePattern : gFixedStipplePattern);
        glBegin(GL_LINES);
        glVertex2f(box.left, box.top);
        glVertex2f(box.right, box.top);
        glVertex2f(box.right, box.top);
        glVertex2f(box.right, box.bottom);
        glVertex2f(box.right, box.bottom);
        glVertex2f(box.left, box.bottom);
        glVertex2f(box.left, box.bottom);
        glVertex2f(box.left, box.top);
        glEnd();
    }
    glDisable(GL_LINE_STIPPLE);
}

// A pale yellow box 16 pixels high, 18 pixels below the mouse and 4 pixels wider than the text, with
// the text in black inside it; not while the 3D controller is grabbed.
void qvx7_DrawTooltipBox(float x, float y)
{
    const Font *font = gNumFonts > 0 ? &gFonts[0] : nullptr;
    float w, h;
    qvx7_MeasureString(font, gTooltipString, kTooltipTextSize, &w, &h);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 0.776f, 1);
    glBegin(GL_QUADS);
    glVertex2f(x, y + 18);
    glVertex2f(x + 4 + w, y + 18);
    glVertex2f(x + 4 + w, y + 34);
    glVertex2f(x, y + 34);
    glEnd();
    glColor4f(0, 0, 0, 1);
    qvx7_NewDrawString(font, gTooltipString, x + 2, y + 19, kTooltipTextSize);
}

static void screen_Tooltip(QvxPoint mouse)
{
    if (editMode == kEditGame || gOriginSelection != 0 || !gDrawTooltip || gTooltipString[0] == '\0')
        return;
    qvx7_DrawTooltipBox(mouse.h, mouse.v);
}

void qvx7_DrawScreenPass(QvxPoint mouse)
{
    qvx7_Set2DProjectionMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    screen_Textboxes();
    if (editMode == kEditLevel)
        screen_TextboxOutlines();
    screen_Tooltip(mouse);
}
