// Drawing the tooltip over the frame's screen pass.
#include "editor/tooltip.h"

#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "model/gl/fonts.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/shell_globals.h"

static const float kTooltipTextSize = 11.0f;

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

void qvx7_DrawTooltip(QvxPoint mouse)
{
    if (editMode == kEditGame || gOriginSelection != 0 || !gDrawTooltip || gTooltipString[0] == '\0')
        return;
    qvx7_DrawTooltipBox(mouse.h, mouse.v);
}
