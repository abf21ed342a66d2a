// The placement grid on the current plane, the three axes and the auxiliary body.
#include <GL/gl.h>

#include <cmath>

#include "editor/editor_globals.h"
#include "editor/overlays.h"
#include "mesh/mesh_globals.h"
#include "render/box_lines.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

namespace {

// Half-extent of the grid and the axes, which run from -100 to 100.
const float kGridReach = 100;

void GridLines(void)
{
    glPushMatrix();
    // Plane 0 draws in the xz plane; plane 1 turns 90 degrees about x into xy, and plane 2 turns
    // 90 degrees about z into yz.
    if (gCurrentPlacementPlane == 1)
        glRotatef(90, 1, 0, 0);
    else if (gCurrentPlacementPlane == 2)
        glRotatef(90, 0, 0, 1);
    glColor4f(gGridColor[0], gGridColor[1], gGridColor[2], 1);
    glNormal3f(0, 1, 0);
    // Lines closer than a unit apart would fill the plane.
    const float step = fmaxf(gSnapSize, 1.0f);
    // The offsets shift the grid's centre along the plane's local x and z.
    const float x0 = (float)gPlaneXOffset, z0 = (float)gPlaneZOffset;
    glBegin(GL_LINES);
    for (int k = 0;; k++) {
        // Each line is computed from k rather than by adding steps, so rounding does not build up;
        // the loop stops once v passes the reach.
        const float v = -kGridReach + step * (float)k;
        if (!(v <= kGridReach))
            break;
        glVertex3f(x0 + v, 0, z0 - kGridReach);
        glVertex3f(x0 + v, 0, z0 + kGridReach);
        glVertex3f(x0 - kGridReach, 0, z0 + v);
        glVertex3f(x0 + kGridReach, 0, z0 + v);
    }
    glEnd();
    glPopMatrix();
}

void Axes(void)
{
    glBegin(GL_LINES);
    // The y axis is green, z blue and x red.
    glColor3f(0, 1, 0);
    glVertex3f(0, -kGridReach, 0);
    glVertex3f(0, kGridReach, 0);
    glColor3f(0, 0, 1);
    glVertex3f(0, 0, -kGridReach);
    glVertex3f(0, 0, kGridReach);
    glColor3f(1, 0, 0);
    glVertex3f(-kGridReach, 0, 0);
    glVertex3f(kGridReach, 0, 0);
    glEnd();
}

// A box standing on the grid, its base half transparent, in the grid colour with red inverted.
void AuxiliaryBody(void)
{
    const float *p = gAuxiliaryBodyPosition, *s = gAuxiliaryBodySize;
    // The footprint is centred on the position in x and z; p[1] is the base height and the top is
    // at p[1]+s[1].
    const float x1 = p[0] - s[0] / 2, x2 = p[0] + s[0] / 2, z1 = p[2] - s[2] / 2, z2 = p[2] + s[2] / 2;
    const float r = 1 - gGridColor[0], g = gGridColor[1], b = gGridColor[2];
    qvx7_SetBlendingToMasking();
    glEnable(GL_BLEND);
    glColor4f(r, g, b, 0.5f);
    glBegin(GL_QUADS);
    glVertex3f(x1, p[1], z1);
    glVertex3f(x2, p[1], z1);
    glVertex3f(x2, p[1], z2);
    glVertex3f(x1, p[1], z2);
    glEnd();
    glColor4f(r, g, b, 1);
    qvx7_DrawAABB(x1, p[1], z1, x2, p[1] + s[1], z2);
    glDisable(GL_BLEND);
}

}  // namespace

void qvx7_DrawGridAndAuxiliaryBody(void)
{
    if (editMode == kEditGame || !gDrawGrid)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    // The grid and axes write no depth, so they never hide anything drawn after them.
    glDepthMask(GL_FALSE);
    GridLines();
    Axes();
    glDepthMask(GL_TRUE);
    if (gShowAuxiliaryBody)
        AuxiliaryBody();
}
