#include "scene/light_attenuation.h"

#include <GL/gl.h>
#include <cmath>

#include "scene/scene_globals.h"

static const GLenum kAttenuationNames[3] = {GL_CONSTANT_ATTENUATION, GL_LINEAR_ATTENUATION, GL_QUADRATIC_ATTENUATION};

bool qvx7_SetLightAttenuation(int light, int which, float factor)
{
    if (light < 0 || light >= kNumLights || which < 0 || which > 2) return false;
    if (!(factor == 0.0f || (std::isnormal(factor) && factor > 0.0f))) return false;
    glLightf(GL_LIGHT0 + (GLenum)light, kAttenuationNames[which], factor);
    return true;
}
