// Drawing the 3D controller: three axes of a shaft between a square block (negative end) and a cone
// (positive end), each drawn along the local z axis.
#include <GL/gl.h>
#include <GL/glu.h>

#include "editor/editor_globals.h"
#include "editor/origin_controller.h"
#include "render/render_globals.h"

namespace {

// The axis's colour channel, dimmed for the grabbed part.
void PartColour(int channel, int id)
{
    float rgb[3] = {0, 0, 0};
    rgb[channel] = id == gOriginSelection ? 0.6f : 1.0f;
    glColor3f(rgb[0], rgb[1], rgb[2]);
}

// One axis along local z, its parts numbered firstId (shaft), +1 (negative end), +2 (positive end).
void DrawAxis(int channel, int firstId)
{
    glTranslatef(0, 0, -0.015f);
    PartColour(channel, firstId);
    gluCylinder(gParticleQuad, 0.00125, 0.00125, 0.03, 8, 8);
    glTranslatef(0, 0, -0.005f);
    PartColour(channel, firstId + 1);
    gluCylinder(gParticleQuad, 0.002, 0.002, 0.005, 4, 4);
    glTranslatef(0, 0, 0.035f);
    PartColour(channel, firstId + 2);
    gluCylinder(gParticleQuad, 0.002, 0.0, 0.005, 8, 8);
    glTranslatef(0, 0, -0.015f);
}

}  // namespace

void qvx7_Draw3DOrigin(void)
{
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_LIGHTING);
    glDisable(GL_CULL_FACE);
    glPushMatrix();
    glTranslatef(gOrigin.x, gOrigin.y, gOrigin.z);
    DrawAxis(2, 7);  // z
    glPushMatrix();
    glRotatef(-90, 1, 0, 0);
    DrawAxis(1, 4);  // y
    glPopMatrix();
    glPushMatrix();
    glRotatef(90, 1, 0, 0);
    glRotatef(90, 0, 1, 0);
    DrawAxis(0, 1);  // x
    glPopMatrix();
    glPopMatrix();
}
