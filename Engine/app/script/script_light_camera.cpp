// setLightInfo and getLightInfo: a light's colours, spot, attenuation and switch live in the GL
// light, its position and spot values in LightPositions and LightSpotData as well. setCameraInfo
// and getCameraInfo: the camera position and angles; the stored heading is 180 minus the script's.
// A camera position or matrix whose numbers are not all finite is refused: every pick and frame
// would go through it.
#include "app/script/script_light_camera.h"

#include <GL/gl.h>

#include "app/script/object_info.h"
#include "platform/physics/physics_kit.h"
#include "runtime/app_globals.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_angles.h"
#include "scene/groups/group_transforms.h"
#include "scene/light_attenuation.h"
#include "scene/light_spot.h"
#include "scene/scene_globals.h"

enum {
    kKeyAmbient = 1, kKeyDiffuse = 2, kKeySpecular = 3, kKeySpotlight = 9, kKeyConstantAttenuation = 10,
    kKeyLinearAttenuation = 11, kKeyQuadraticAttenuation = 12, kKeyEnabled = 16, kKeyPosition = 17,
    kKeyRotation = 18, kKeyMatrix = 47,
};

// The light index 0 to 7 of the script's light number 1 to 8, or -1 (a refused call) for any other
// number.
static int LightIndex(lua_State *L)
{
    const int32_t n = qvx7_ArgInt(L, 1);
    return qvx7_Taken(L, n >= 1 && n <= kNumLights) ? n - 1 : -1;
}

static GLenum LightColourName(int key)
{
    return key == kKeyAmbient ? GL_AMBIENT : key == kKeyDiffuse ? GL_DIFFUSE : GL_SPECULAR;
}

static GLenum AttenuationName(int key)
{
    return key == kKeyConstantAttenuation ? GL_CONSTANT_ATTENUATION
           : key == kKeyLinearAttenuation ? GL_LINEAR_ATTENUATION
                                          : GL_QUADRATIC_ATTENUATION;
}


int l_setLightInfo(lua_State *L)
{
    const int i = LightIndex(L);
    if (i < 0) return 0;
    const GLenum light = GL_LIGHT0 + (GLenum)i;
    const int key = qvx7_ArgInt(L, 2);
    switch (key) {
    case kKeyAmbient:
    case kKeyDiffuse:
    case kKeySpecular: {
        float colour[4];
        if (qvx7_ArgFiniteFloats(L, 3, colour, 4)) glLightfv(light, LightColourName(key), colour);
        break;
    }
    case kKeySpotlight: {
        float spot[5];
        if (qvx7_ArgFiniteFloats(L, 3, spot, 5)) qvx7_Taken(L, qvx7_SetLightSpot(i, spot));
        break;
    }
    case kKeyConstantAttenuation:
    case kKeyLinearAttenuation:
    case kKeyQuadraticAttenuation: {
        float factor;
        if (qvx7_ArgFiniteFloats(L, 3, &factor, 1)) qvx7_Taken(L, qvx7_SetLightAttenuation(i, key - kKeyConstantAttenuation, factor));
        break;
    }
    case kKeyEnabled:
        if (qvx7_ArgFlag(L, 3)) glEnable(light);
        else glDisable(light);
        break;
    case kKeyPosition: {
        float position[4];
        if (qvx7_ArgFiniteFloats(L, 3, position, 4)) qvx7_Taken(L, qvx7_PlaceLight(i, position));
        break;
    }
    default: return qvx7_RefuseCall(L);
    }
    return 0;
}

int l_getLightInfo(lua_State *L)
{
    const int i = LightIndex(L);
    if (i < 0) return 0;
    const GLenum light = GL_LIGHT0 + (GLenum)i;
    const int key = qvx7_ArgInt(L, 2);
    float values[4] = {0, 0, 0, 0};
    switch (key) {
    case kKeyAmbient:
    case kKeyDiffuse:
    case kKeySpecular:
        glGetLightfv(light, LightColourName(key), values);
        return qvx7_PushFloats(L, values, 4);
    case kKeySpotlight: return qvx7_PushFloats(L, LightSpotData[i], 5);
    case kKeyConstantAttenuation:
    case kKeyLinearAttenuation:
    case kKeyQuadraticAttenuation:
        glGetLightfv(light, AttenuationName(key), values);
        return qvx7_PushFloats(L, values, 1);
    case kKeyEnabled: lua_pushboolean(L, glIsEnabled(light)); return 1;
    case kKeyPosition: return qvx7_PushFloats(L, LightPositions[i], 4);
    default: return 0;
    }
}

/*
==============================================================================
Camera
==============================================================================
*/

// The script's angles of the camera: pitch, heading 180 - viewangle wrapped, roll -zangle.
static void CameraScriptAngles(float angles[3])
{
    angles[0] = updownangle;
    angles[1] = qvx7_GetCorrectDegree(180.0f - viewangle);
    angles[2] = -zangle;
}

// Taken whole or refused whole, by the rule an object's matrix is: a rotation, placed within reach.
static void SetCameraMatrix(lua_State *L)
{
    float matrix[16], angles[3];
    if (!qvx7_ArgFiniteFloats(L, 2, matrix, 16) || !qvx7_Taken(L, NewtonMatrixIsRotation(matrix)) ||
        !qvx7_Taken(L, qvx7_PlaceCamera(matrix[12], matrix[13], matrix[14])))
        return;
    NewtonGetEulerAngle(matrix, angles);
    const float k = (float)kDegreesPerRadian;
    updownangle = qvx7_HeldAngle(k * angles[0]);
    viewangle = qvx7_GetCorrectDegree(180.0f - qvx7_HeldAngle(k * angles[1]));
    zangle = -qvx7_HeldAngle(k * angles[2]);
}

int l_setCameraInfo(lua_State *L)
{
    switch (qvx7_ArgInt(L, 1)) {
    case kKeyPosition: {
        float p[3];
        if (qvx7_ArgFiniteFloats(L, 2, p, 3)) qvx7_Taken(L, qvx7_PlaceCamera(p[0], p[1], p[2]));
        break;
    }
    case kKeyRotation:
        // Angles that are not finite count as 0, as for objects: the frame could not draw them.
        viewangle = qvx7_GetCorrectDegree(-(qvx7_ScriptAngle(L, 3) - 180.0f));
        updownangle = qvx7_ScriptAngle(L, 2);
        zangle = -qvx7_ScriptAngle(L, 4);
        break;
    case kKeyMatrix: SetCameraMatrix(L); break;
    default: return qvx7_RefuseCall(L);
    }
    return 0;
}

int l_getCameraInfo(lua_State *L)
{
    float angles[3];
    CameraScriptAngles(angles);
    switch (qvx7_ArgInt(L, 1)) {
    case kKeyPosition: return qvx7_PushFloats(L, &gPlayerPos[0].x, 3);
    case kKeyRotation: return qvx7_PushFloats(L, angles, 3);
    case kKeyMatrix: {
        float radians[3], matrix[16];
        for (int a = 0; a < 3; a++) radians[a] = (float)(angles[a] / kDegreesPerRadian);
        NewtonSetEulerAngle(radians, matrix);
        matrix[12] = gPlayerPos[0].x, matrix[13] = gPlayerPos[0].y, matrix[14] = gPlayerPos[0].z;
        return qvx7_PushFloats(L, matrix, 16);
    }
    default: return 0;
    }
}
