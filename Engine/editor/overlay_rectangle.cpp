// The rubber band of a rectangle selection, drawn in the running game too while it is on.
#include <GL/gl.h>

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "editor/overlays.h"
#include "platform/plat_input.h"
#include "runtime/app_globals.h"
#include "runtime/shell/shell.h"

void qvx7_DrawSelectionRectangle(void)
{
    if (!drawSelectionRectangle)
        return;
    PlatPoint where;
    plat_GetGlobalMouse(&where);
    QvxPoint mouse = {(int16_t)where.v, (int16_t)where.h};
    if (!fullscreenGL)
        qvx7_CustomGlobalToLocal(&mouse);
    // The corners just in front of the near plane, so that the band lies over everything.
    const int32_t corners[4][2] = {{selStartx, selStarty}, {mouse.h, selStarty}, {mouse.h, mouse.v}, {selStartx, mouse.v}};
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glBegin(GL_LINE_LOOP);
    for (const auto &c : corners) {
        const Vector3 p = qvx7_Get3DPointFromScreenCoord(c[0], c[1], 0.1f, false);
        glVertex3f(p.x, p.y, p.z);
    }
    glEnd();
    glEnable(GL_DEPTH_TEST);
}
