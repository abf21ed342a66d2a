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
    // The corners just in front of the near plane, so that the band lies over everything. They are
    // converted before glBegin: with one view the conversion reads the GL's matrices, which cannot be
    // read between glBegin and glEnd.
    const int32_t pixels[4][2] = {{selStartx, selStarty}, {mouse.h, selStarty}, {mouse.h, mouse.v}, {selStartx, mouse.v}};
    Vector3 corners[4];
    for (int k = 0; k < 4; k++)
        corners[k] = qvx7_Get3DPointFromScreenCoord(pixels[k][0], pixels[k][1], 0.1f, false);
    // White whatever the fog: in an orthographic view the near plane lies deep in it.
    const GLboolean fogged = glIsEnabled(GL_FOG);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glColor3f(1, 1, 1);
    glBegin(GL_LINE_LOOP);
    for (const Vector3 &p : corners)
        glVertex3f(p.x, p.y, p.z);
    glEnd();
    glEnable(GL_DEPTH_TEST);
    if (fogged)
        glEnable(GL_FOG);
}
