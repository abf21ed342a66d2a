// Drawing the 3D controller: three axes of a shaft between a square block (negative end) and a cone
// (positive end), each drawn along the local z axis.
#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>

#include "editor/editor_globals.h"
#include "editor/editor_picking.h"
#include "editor/origin_controller.h"
#include "editor/overlays.h"
#include "render/render_globals.h"
#include "render/render_resources.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/math_vector.h"

namespace {

// The axis's colour channel, dimmed for the grabbed part.
void PartColour(int channel, int id)
{
    float rgb[3] = {0, 0, 0};
    rgb[channel] = id == gOriginSelection ? 0.6f : 1.0f;
    glColor3f(rgb[0], rgb[1], rgb[2]);
}

// One axis along local z, its parts numbered firstId (shaft), +1 (negative end), +2 (positive end).
void DrawAxis(GLUquadric *q, int channel, int firstId)
{
    glTranslatef(0, 0, -0.015f);
    PartColour(channel, firstId);
    gluCylinder(q, 0.00125, 0.00125, 0.03, 8, 8);
    glTranslatef(0, 0, -0.005f);
    PartColour(channel, firstId + 1);
    gluCylinder(q, 0.002, 0.002, 0.005, 4, 4);
    glTranslatef(0, 0, 0.035f);
    PartColour(channel, firstId + 2);
    gluCylinder(q, 0.002, 0.0, 0.005, 8, 8);
    glTranslatef(0, 0, -0.015f);
}

}  // namespace

void qvx7_Draw3DOrigin(void)
{
    GLUquadric *q = qvx7_Quadric(gParticleQuad);
    if (!q)
        return;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glTranslatef(gOrigin.x, gOrigin.y, gOrigin.z);
    DrawAxis(q, 2, 7);  // z
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    DrawAxis(q, 1, 4);  // y
    glPopMatrix();
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    glRotatef(90, 0, 1, 0);
    DrawAxis(q, 0, 1);  // x
    glPopMatrix();
    glPopMatrix();
}

// The controller sits on the ray through the window pixel (70, 70), in front of the near plane by a
// distance that grows with the window, so that it keeps its size on screen.
void qvx7_DrawOriginStuff(void)
{
    if (editMode == kEditGame || !gOriginVisible)
        return;
    const int32_t forced = gForcedViewport;
    gForcedViewport = -1;
    const Vector3 a = qvx7_Get3DPointFromScreenCoord(70, 70, 0, false),
                  b = qvx7_Get3DPointFromScreenCoord(70, 70, 1, false);
    const float k = gFourViews ? 0.00015f : 0.0003f;
    const float size = (float)std::max(screenRect.right - screenRect.left, screenRect.bottom - screenRect.top);
    Vector3 d = {b.x - a.x, b.y - a.y, b.z - a.z};
    qvx7_Normalize(&d);
    const float reach = size * k;
    gOrigin = Vector3{a.x + d.x * reach, a.y + d.y * reach, a.z + d.z * reach};
    qvx7_Calculate3DOriginData();
    glDepthMask(GL_TRUE);
    qvx7_Draw3DOrigin();
    gForcedViewport = forced;
}
