// Editor commands on the drawing settings; the next frame uses what they set.
#include "render/render_commands.h"

#include <GL/gl.h>

#include "render/projection_settings.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/drawn_sizes.h"
#include "runtime/result_string.h"
#include "runtime/text_helpers.h"

void qvx7_SetBackfaceCulling_b(bool on)
{
    gBackFaceCulling = on;
}

// Line and point smoothing are plain GL state: they stay as set across frames and modes.
void qvx7_SetGLSmoothing_b(bool on)
{
    if (on) {
        glEnable(GL_LINE_SMOOTH);
        glEnable(GL_POINT_SMOOTH);
    } else {
        glDisable(GL_LINE_SMOOTH);
        glDisable(GL_POINT_SMOOTH);
    }
}

void qvx7_SetBackgroundColor_3f(float red, float green, float blue)
{
    backCol[0] = red;
    backCol[1] = green;
    backCol[2] = blue;
}

// The fog colour's alpha keeps its value. Distances beyond the world's reach are refused with the
// rest: nothing is drawn that far.
void qvx7_SetFogInfo_b5f(bool on, float red, float green, float blue, float start, float end)
{
    if (!qvx7_CoordinateWithinReach(start) || !qvx7_CoordinateWithinReach(end))
        return;
    gDoFog = on;
    fogColor[0] = red;
    fogColor[1] = green;
    fogColor[2] = blue;
    gFogStart = start;
    gFogEnd = end;
}

char *qvx7_GetFogInfo__b5f(void)
{
    return qvx7_NewResultString("%s,%f,%f,%f,%f,%f", qvx7_BooleanToString(gDoFog), fogColor[0], fogColor[1],
                                fogColor[2], gFogStart, gFogEnd);
}

void qvx7_SetPointSize_f(float size)
{
    // A size GL would not draw as given is refused: the size read back is the one drawn.
    if (qvx7_DrawnSize(size)) gPointSize = size;
}

char *qvx7_GetPointSize__f(void)
{
    return qvx7_NewResultString("%f", gPointSize);
}

// Width 0 draws no mesh edges.
void qvx7_SetLineWidth_f(float width)
{
    if (qvx7_DrawnLineWidth(width)) gLineSize = width;
}

char *qvx7_GetLineWidth__f(void)
{
    return qvx7_NewResultString("%f", gLineSize);
}

// A perspective projection changes only the field of view, an isometric one only its box, each
// refused as the script setter refuses it; the stored projections are rebuilt for the drawable.
void qvx7_SetProjection_b5f(bool perspective, float fov, float left, float right, float bottom, float top)
{
    const float box[4] = {left, right, bottom, top};
    if (qvx7_SetProjectionValues(perspective ? &fov : box, !perspective, !perspective)) ReSizeGLScene(screenRect, 0);
}

char *qvx7_GetProjection__b5f(void)
{
    return qvx7_NewResultString("%s,%f,%f,%f,%f,%f", qvx7_BooleanToString(!gIsometricView), gFOV, gIsoSizes[0],
                                gIsoSizes[1], gIsoSizes[2], gIsoSizes[3]);
}
