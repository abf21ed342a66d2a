/*
 * Sets a GL light's constant, linear and quadratic attenuation by reading the three current
 * factors back from GL, overlaying each given factor that FactorTaken accepts, and writing all
 * three only when they are not all 0. The single-factor setter refuses a bad factor outright, then
 * merges it into the read-back values and goes through the three-factor setter, so both share the
 * all-zero refusal.
 */
#include "scene/light_attenuation.h"

#include <GL/gl.h>

#include "runtime/math/math_scalar.h"
#include "scene/scene_globals.h"

static const GLenum kAttenuationNames[3] = {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION};

static bool FactorTaken(float factor) { return qvx7_ZeroOrNormal(factor) && factor >= 0.0f; }

static void ReadFactors(int light, float factors[3])
{
    for (int a = 0; a < 3; a++) glGetLightfv(GL_LIGHT0 + (GLenum)light, kAttenuationNames[a], &factors[a]);
}

bool qvx7_SetLightAttenuations(int light, const float factors[3])
{
    if (light < 0 || light >= kNumLights) return false;
    float kept[3];
    ReadFactors(light, kept);
    for (int a = 0; a < 3; a++)
        if (FactorTaken(factors[a])) kept[a] = factors[a];
    // Checked after merging: for example, with GL holding {1, 0, 0}, the factors {0, -1, 0} keep
    // linear at 0 (the -1 is refused) and zero the constant, so all three would be 0 and nothing
    // is written.
    if (kept[0] == 0.0f && kept[1] == 0.0f && kept[2] == 0.0f) return false;
    for (int a = 0; a < 3; a++) glLightf(GL_LIGHT0 + (GLenum)light, kAttenuationNames[a], kept[a]);
    return true;
}

bool qvx7_SetLightAttenuation(int light, int which, float factor)
{
    if (light < 0 || light >= kNumLights || which < 0 || which > 2 || !FactorTaken(factor)) return false;
    float factors[3];
    ReadFactors(light, factors);
    factors[which] = factor;
    return qvx7_SetLightAttenuations(light, factors);
}
