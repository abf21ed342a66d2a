/*
 * Checks a spot's direction, cutoff and exponent together before anything changes, then stores all
 * five values in LightSpotData and gives GL the stored values, so the record and GL change only
 * together.
 */
#include "scene/light_spot.h"

#include <GL/gl.h>
#include <cstring>

#include "runtime/app_globals.h"
#include "runtime/math/math_scalar.h"
#include "scene/scene_globals.h"

static bool SpotTakes(const float spot[5])
{
    if (!qvx7_CameraTakesPlace(spot[0], spot[1], spot[2])) return false;
    const float cutoff = spot[3], exponent = spot[4];
    const bool cutoffTaken = cutoff == 180.0f || (cutoff >= 0.0f && cutoff <= 90.0f);
    const bool exponentTaken = qvx7_ZeroOrNormal(exponent) && exponent >= 0.0f && exponent <= 128.0f;
    return cutoffTaken && exponentTaken;
}

bool qvx7_SetLightSpot(int light, const float spot[5])
{
    if (light < 0 || light >= kNumLights || !SpotTakes(spot)) return false;
    // The record is written first and GL reads from it, so both hold the same numbers.
    memcpy(LightSpotData[light], spot, sizeof LightSpotData[light]);
    const GLenum name = GL_LIGHT0 + (GLenum)light;
    glLightfv(name, GL_SPOT_DIRECTION, LightSpotData[light]);
    glLightf(name, GL_SPOT_CUTOFF, LightSpotData[light][3]);
    glLightf(name, GL_SPOT_EXPONENT, LightSpotData[light][4]);
    return true;
}
