// The skybox and the GL lights, set early in each frame under the camera matrix.
#include "render/lights_skybox.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include "model/bones/bone_posing.h"
#include "render/model_draw.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "scene/scene_globals.h"

void qvx7_DrawSkybox(void)
{
    if (!gSkybox) return;
    const Vector3 eye = gPlayerPos[0];
    // Centred on the camera so the sky never falls behind it; the translation is undone afterwards
    // rather than pushed and popped.
    glTranslatef(eye.x, eye.y, eye.z);
    qvx7_PoseObjectModel(gSkybox);
    qvx7_Draw_Quorvex_Mdl(gSkybox, 0);
    glTranslatef(-eye.x, -eye.y, -eye.z);
}

// The window pixel of a world point under the current matrices and viewport, origin top-left.
static void WindowPosition(const float p[3], int32_t out[2])
{
    GLdouble modelview[16], projection[16], x = 0, y = 0, depth = 0;
    GLint viewport[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
    gluProject(p[0], p[1], p[2], modelview, projection, viewport, &x, &y, &depth);
    out[0] = qvx7_WindowPixel(x);
    // GL's window y runs up from the bottom; subtracting it from the viewport height puts the
    // origin top-left, so y 100 of 600 becomes 500.
    out[1] = qvx7_WindowPixel(viewport[3] - y);
}

void qvx7_SetupLightsIn3Dand2D(void)
{
    for (int i = 0; i < kNumLights; i++) {
        // GL transforms light positions and directions by the modelview current at this call, so
        // the camera matrix must already be loaded.
        glLightfv(GL_LIGHT0 + i, GL_POSITION, LightPositions[i]);
        glLightfv(GL_LIGHT0 + i, GL_SPOT_DIRECTION, LightSpotData[i]);
        // Disabled lights keep their last window position and culled flag.
        if (editMode != kEditGame && glIsEnabled(GL_LIGHT0 + i)) {
            WindowPosition(LightPositions[i], LightPositions2D[i]);
            gLightCulled[i] = 0;
        }
    }
}

void qvx7_SetShadowMatrix(float out[16], const float light[4], const float plane[4])
{
    const float d = plane[0] * light[0] + plane[1] * light[1] + plane[2] * light[2] + plane[3] * light[3];
    // Each entry is d on the diagonal minus light times plane: plane y = 0 and light (0, 10, 0, 1)
    // give d 10, sending point (1, 2, 0) to (10, 0, 0, 8), that is (1.25, 0, 0).
    for (int c = 0; c < 4; c++)
        for (int r = 0; r < 4; r++) out[4 * c + r] = (r == c ? d : 0.0f) - light[r] * plane[c];
}

void qvx7_DrawBoundingCircle(float x, float y, float z, float radius, int32_t segments)
{
    const Vector3 centre = {x, y, z};
    const Vector3 start = {x - radius, y, z};
    auto turned = [&](int32_t k) {
        const Vector3 p = qvx7_RotateVector(start, centre, 0, 0, 360.0f / (float)segments * (float)k);
        return qvx7_RotateVector(p, centre, -updownangle, -viewangle, 0);
    };
    glBegin(GL_LINES);
    for (int32_t k = 0; k < segments; k++) {
        // (k + 1) % segments joins the last step back to corner 0, closing the circle.
        const Vector3 a = turned(k), b = turned((k + 1) % segments);
        glVertex3f(a.x, a.y, a.z);
        glVertex3f(b.x, b.y, b.z);
    }
    glEnd();
}
