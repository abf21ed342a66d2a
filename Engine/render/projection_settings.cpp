// The field of view and the isometric box, checked before they are kept.
#include "render/projection_settings.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"

// Whether points under the mouse can be found through the projection: one that GL made (it keeps
// the identity for an isometric box with no width or height, and gluPerspective for a field of view
// whose sine is 0: a perspective has -1 in element 11) and that takes the view's centre at both depths
// back to finite points.
static bool ProjectionInverts(bool isometric)
{
    if (isometric ? gIsoSizes[0] == gIsoSizes[1] || gIsoSizes[2] == gIsoSizes[3] : gMatrix_3D[11] == 0.0f)
        return false;
    const GLint viewport[4] = {0, 0, 2, 2};
    GLdouble identity[16] = {}, projection[16], point[3];
    for (int i = 0; i < 16; i++) projection[i] = gMatrix_3D[i];
    for (int i = 0; i < 4; i++) identity[5 * i] = 1;
    for (const double depth : {0.0, 1.0}) {
        if (!gluUnProject(1, 1, depth, identity, projection, viewport, &point[0], &point[1], &point[2])) return false;
        for (const double c : point)
            if (!std::isfinite(c)) return false;
    }
    return true;
}

// Rebuilds the stored 3D projection from the current settings: isometric from gIsoSizes, or the
// perspective of gFOV over the drawable, whose aspect counts as 1 while it has no height.
static void RebuildProjection(bool isometric)
{
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (isometric) {
        glOrtho(gIsoSizes[0], gIsoSizes[1], gIsoSizes[2], gIsoSizes[3], -1000.0, 1000.0);
    } else {
        const float width = (float)(screenRect.right - screenRect.left);
        const float height = (float)(screenRect.bottom - screenRect.top);
        gluPerspective(gFOV, height != 0.0f ? width / height : 1.0f, 0.005, gFarPlane);
    }
    gIsometricView = isometric;
    glGetFloatv(GL_PROJECTION_MATRIX, gMatrix_3D);
    glMatrixMode(GL_MODELVIEW);
}

// The narrowest and widest field of view taken, in degrees. Below a hundredth of a degree the view
// shows a speck and its mouse ray shrinks towards subnormal numbers; towards 180 the view's edges run
// out to infinity, so the mouse ray's far point leaves the world long before.
static const float kNarrowestFov = 0.01f;
static const float kWidestFov = 179.0f;
// The narrowest isometric box taken on either side: a narrower one would hand the mouse ray
// differences too small for a float near the origin.
static const float kNarrowestIsometricSide = 0.01f;

// Whether the values make a view the world holds: an isometric box with every bound within the world's
// reach and each side at least kNarrowestIsometricSide, or a field of view from kNarrowestFov to
// kWidestFov (false for numbers that are not finite).
static bool ValuesUsable(const float *values, bool kind)
{
    if (!kind) return values[0] >= kNarrowestFov && values[0] <= kWidestFov;
    for (int i = 0; i < 4; i++)
        if (!qvx7_CoordinateWithinReach(values[i])) return false;
    return std::fabs(values[1] - values[0]) >= kNarrowestIsometricSide &&
           std::fabs(values[3] - values[2]) >= kNarrowestIsometricSide;
}

bool qvx7_SetProjectionValues(const float *values, bool kind, bool isometric)
{
    float *field = kind ? gIsoSizes : &gFOV;
    const int count = kind ? 4 : 1;
    if (!ValuesUsable(values, kind)) return false;
    float old[4];
    memcpy(old, field, count * sizeof *field);
    const bool wasIsometric = gIsometricView;
    memcpy(field, values, count * sizeof *field);
    RebuildProjection(kind);
    if (ProjectionInverts(kind)) {
        RebuildProjection(isometric);
        return true;
    }
    memcpy(field, old, count * sizeof *field);
    RebuildProjection(wasIsometric);
    return false;
}
