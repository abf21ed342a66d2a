// The frame's screen pass: text boxes and their stippled outlines, in window pixels.
#include "render/frame_screen.h"

#include <GL/gl.h>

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

// Level editing only: every text box the editor picks gets a white stippled outline (factor 3); a
// selected one the moving pattern. A heads-up box is the running script's own (the editor neither
// picks nor drags it, and a level does not keep the flag): an outline would only cross its letters.
static void screen_TextboxOutlines(void)
{
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_LINE_STIPPLE);
    screen_AnimateStipple();
    for (uint32_t k = 0; k < gNumTextboxes; k++) {
        const Textbox &box = gTextboxes[k];
        if (box.hud)
            continue;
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

void qvx7_DrawScreenPass(QvxPoint mouse)
{
    qvx7_Set2DProjectionMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    // The outlines go under the texts: no box's outline crosses another's letters, nor the last letter
    // of its own, whose ink reaches up to a pixel past the measured right edge.
    if (editMode == kEditLevel)
        screen_TextboxOutlines();
    screen_Textboxes();
}
