// View set-up: viewport, the stored pixel and 3D projections, and the camera matrix.
#include "render/view_setup.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "render/render_globals.h"
#include "runtime/app_globals.h"

static const double kNearPlane = 0.005;

void ReSizeGLScene(QvxRect rect, int useOrigin)
{
    const int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    if (height == 0)
        height = 1;

    if (useOrigin)
        glViewport(rect.left, rect.top, width, height);
    else
        glViewport(0, 0, width, height);

    // Pixel projection: with four views each view is a quarter of the drawable.
    const int pixelWidth = gFourViews ? width / 2 : width;
    const int pixelHeight = gFourViews ? height / 2 : height;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, pixelWidth, pixelHeight, 0);
    glGetFloatv(GL_PROJECTION_MATRIX, gMatrix_2D);

    // 3D projection: the aspect is always the whole drawable's.
    glLoadIdentity();
    if (gIsometricView)
        glOrtho(gIsoSizes[0], gIsoSizes[1], gIsoSizes[2], gIsoSizes[3], -1000.0, 1000.0);
    else
        gluPerspective(gFOV, (float)width / (float)height, kNearPlane, gFarPlane);
    glGetFloatv(GL_PROJECTION_MATRIX, gMatrix_3D);

    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void qvx7_Set2DProjectionMatrix(void)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(gMatrix_2D);
    glMatrixMode(GL_MODELVIEW);
}

void qvx7_Set3DProjectionMatrix(void)
{
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(gMatrix_3D);
    glMatrixMode(GL_MODELVIEW);
}

void qvx7_SetStandardMatrix(void)
{
    glLoadIdentity();
    glRotatef(updownangle, 1.0f, 0.0f, 0.0f);
    glRotatef(viewangle, 0.0f, 1.0f, 0.0f);
    glRotatef(zangle, 0.0f, 0.0f, 1.0f);
    glTranslatef(-gPlayerPos[0].x, -gPlayerPos[0].y, -gPlayerPos[0].z);
}

void qvx7_SetBlendingToMasking(void)
{
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}
