// Editor commands that set what the overlays and the 3D controller show.
#include "editor/overlay_commands.h"

#include "editor/editor_globals.h"
#include "runtime/app_globals.h"
#include "runtime/result_string.h"

// Writes three floats in place; the target must hold at least three.
static void SetThree(float *to, float x, float y, float z)
{
    to[0] = x;
    to[1] = y;
    to[2] = z;
}

void qvx7_SetMeshZBuffering_b(bool on)
{
    pointsHaveZBuffer = on;
}

void qvx7_ShowGrid_b(bool on)
{
    gDrawGrid = on;
}

void qvx7_SetGridColor_3f(float r, float g, float b)
{
    SetThree(gGridColor, r, g, b);
}

void qvx7_ShowLights_b(bool on)
{
    gLightsVisibleInEditor = on;
}

void qvx7_SetLightConeLength_if(int32_t light, float length)
{
    // Light numbers are 1-based for the caller and stored 0-based, so light 1 writes
    // gConeLengths[0].
    if (light >= 1 && light <= 8 && qvx7_CoordinateWithinReach(length))
        gConeLengths[light - 1] = length;
}

void qvx7_SetPathsVisible_b(bool on)
{
    gDrawPaths = on;
}

void qvx7_Set3DControllerVisibility_b(bool on)
{
    gOriginVisible = on;
}

void qvx7_Set3DControllerManual_b(bool on)
{
    gOriginManual = on;
}

char *qvx7_Get3DControllerVisibility__b(void)
{
    // The flag is returned as the text that qvx7_BooleanResult makes of it.
    return qvx7_BooleanResult(gOriginVisible);
}

char *qvx7_Get3DControllerManual__b(void)
{
    return qvx7_BooleanResult(gOriginManual);
}

void qvx7_SetAuxiliaryBodyVisibility_b(bool on)
{
    gShowAuxiliaryBody = on;
}

void qvx7_SetAuxiliaryBodySize_3f(float x, float y, float z)
{
    // All three values are checked before any is written, so a refused call leaves the old size
    // whole.
    if (qvx7_CameraTakesPlace(x, y, z)) SetThree(gAuxiliaryBodySize, x, y, z);
}

void qvx7_SetAuxiliaryBodyPosition_3f(float x, float y, float z)
{
    if (qvx7_CameraTakesPlace(x, y, z)) SetThree(gAuxiliaryBodyPosition, x, y, z);
}
