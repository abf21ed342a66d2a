// setSceneInfo and getSceneInfo: the scene-wide settings that the renderer (fog, projection, colours,
// skybox, shadows, detail distances), the clock (game speed), the shell (full screen, running in
// the background, mouse look) and the editor (mesh file, facing point, camera drop) read.
#include "app/script/script_scene_info.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstring>

#include "app/script/exact_hit_info.h"
#include "app/shell/shell_handlers.h"
#include "mesh/mesh_globals.h"
#include "model/files/text_lines.h"
#include "model/model_cache.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "platform/platform.h"
#include "render/projection_settings.h"
#include "render/render_commands.h"
#include "render/object_order.h"
#include "render/render_globals.h"
#include "render/view_setup.h"
#include "runtime/app_globals.h"
#include "runtime/file_loaded_list.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/math/segment_reach.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"
#include "runtime/text_helpers.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"

enum {
    kKeyTintColor = 29, kKeyFog = 30, kKeyFov = 31, kKeyIsometric = 32, kKeyMouseView = 33,
    kKeyBackgroundColor = 34, kKeyMouseRay = 36, kKeyFps = 37, kKeySpeed = 41, kKeyMatrix = 47,
    kKeyMeshFile = 59, kKeyFullscreen = 60, kKeyFacePosition = 61, kKeyFaceOut = 63, kKeyMouseDelta = 65,
    kKeySkybox = 68, kKeyTrianglesDrawn = 71, kKeySortingSwaps = 72, kKeyRoutePath = 75, kKeyProject = 82, kKeyReceiveShadow = 85, kKeyRunInBackground = 91,
    kKeyMouseWheel = 93, kKeyHit = 103, kKeyGlsl = 108, kKeySoundDamping = 113, kKeyLodDistances = 114, kKeyCameraDrop = 118,
};

// The mouse-look speed is held to this magnitude: at it one pixel already turns the camera by 333
// degrees, and any pointer jump stays a finite turn.
static const float kLargestMouseSpeed = 1000.0f;

static void SetFullscreen(bool on)
{
    if (on) qvx7_SetFullscreenMode();
    else qvx7_SetWindowedMode();
    plat_SetMenuItemText(kGameMenuId, kFullscreenMenuItem, on ? "Play in a window" : "Play Fullscreen");
}

// Keys 31 (the field of view, kind false) and 32 (the isometric box, kind true): the numbers from
// argument 3, refused as qvx7_SetProjectionValues refuses them.
static void SetProjection(lua_State *L, bool kind, bool isometric)
{
    float values[4];
    if (qvx7_ArgFiniteFloats(L, 3, values, kind ? 4 : 1)) qvx7_Taken(L, qvx7_SetProjectionValues(values, kind, isometric));
}

// The skybox becomes an unlit instance of the model that belongs to no object; none when it does
// not load, which is noted as an object's model not found is: a save would write no skybox.
static void SetSkybox(const char *name)
{
    if (gSkybox) qvx7_Dispose_Quorvex_Mdl(gSkybox);
    gSkybox = name[0] ? qvx7_CreateModelInstanceFromCache(name) : nullptr;
    if (!gSkybox) {
        if (name[0]) {
            qvx7_ErrorFileNotFound(name);
            qvx7_NoteFileNotFound(name);
        }
        return;
    }
    for (uint32_t i = 0; i < gSkybox->numMaterials; i++) gSkybox->materials[i].lux = 1;
    gSkybox->ownerObject = -1;
}


// Fog: the switch, the colour, then where it starts and where it is whole.
static void SetFog(lua_State *L)
{
    float values[5];
    if (qvx7_ArgFiniteFloats(L, 3, values, 5))
        qvx7_SetFogInfo_b5f(qvx7_ArgFlag(L, 2), values[0], values[1], values[2], values[3], values[4]);
}

// Four numbers from argument 2 into `kept` when `takes` them; finite ones it refuses leave `kept` as it
// was with the console line `refused`, and ones that are not finite leave it as every scene number does.
static void SetFourNumbers(lua_State *L, float kept[4], bool (*takes)(const float[4]), const char *refused)
{
    float given[4];
    if (!qvx7_ArgFiniteFloats(L, 2, given, 4)) return;
    if (qvx7_Taken(L, takes(given))) memcpy(kept, given, sizeof given);
    else qvx7_OutputToConsole(refused);
}

int l_setSceneInfo(lua_State *L)
{
    float v[3];
    switch (qvx7_ArgInt(L, 1)) {
    case kKeyTintColor:
        if (qvx7_ArgFiniteFloats(L, 2, v, 3)) baseCol1 = v[0], baseCol2 = v[1], baseCol3 = v[2];
        break;
    case kKeyFog: SetFog(L); break;
    case kKeyFov: SetProjection(L, false, !qvx7_ArgFlag(L, 2)); break;
    case kKeyIsometric: SetProjection(L, true, qvx7_ArgFlag(L, 2)); break;
    case kKeyMouseView:
        if (!qvx7_ArgFiniteFloats(L, 3, &gMouseSpeed, 1)) break;
        gMouseSpeed = std::fmax(-kLargestMouseSpeed, std::fmin(gMouseSpeed, kLargestMouseSpeed));
        gGameMouseView = doMouseView = qvx7_ArgFlag(L, 2);
        break;
    case kKeyBackgroundColor: qvx7_ArgFiniteFloats(L, 2, backCol, 3); break;
    case kKeySpeed: qvx7_SetGameSpeed(qvx7_ArgFloat(L, 2)); break;
    case kKeyMeshFile: qvx7_CopyField(gMeshFile, sizeof gMeshFile, qvx7_ArgText(L, 2)); break;
    case kKeyFullscreen: SetFullscreen(qvx7_ArgFlag(L, 2)); break;
    case kKeyFacePosition:
        if (!qvx7_ArgFiniteFloats(L, 3, v, 3)) break;
        gFaceOut = qvx7_ArgNumber(L, 2) == kKeyFaceOut;
        gFacePos = {v[0], v[1], v[2]};
        break;
    case kKeySkybox: SetSkybox(qvx7_ArgText(L, 2)); break;
    case kKeyRoutePath: {
        const char *text = qvx7_ArgText(L, 2);
        qvx7_CopyField(routePath, sizeof routePath, text);
        lua_pushstring(L, text);
        return 1;
    }
    case kKeyReceiveShadow: gMeshInShadow = qvx7_ArgFlag(L, 2); break;
    case kKeyRunInBackground: gRunInBackground = qvx7_ArgFlag(L, 2); break;
    case kKeySoundDamping:
        SetFourNumbers(L, gSoundDamping, qvx7_SoundDampingTakes,
                       "-- The sound damping stays: each number is 0 or within 1e-38 to 1e12 either way");
        break;
    case kKeyLodDistances:
        SetFourNumbers(L, gLODDistances, qvx7_LODDistancesTaken,
                       "-- The level-of-detail distances stay: each is 0 or within 1e-38 to 1000000");
        break;
    case kKeyCameraDrop: gCameraDrop = qvx7_ArgFlag(L, 2); break;
    default: return qvx7_RefuseCall(L);
    }
    return 0;
}

/*
==============================================================================
Getter
==============================================================================
*/

static int PushFlag(lua_State *L, bool flag)
{
    lua_pushboolean(L, flag);
    return 1;
}

static int PushFlagAndFloats(lua_State *L, bool flag, const float *values, int count)
{
    lua_pushboolean(L, flag);
    return 1 + qvx7_PushFloats(L, values, count);
}

static int PushDoubles(lua_State *L, const double *values, int count)
{
    for (int i = 0; i < count; i++) qvx7_PushReal(L, values[i]);
    return count;
}

// The points found, or none when GL cannot find them (a matrix without an inverse) or they are not
// finite: no ray.
static int PushFoundPoints(lua_State *L, bool found, const double *values, int count)
{
    for (int i = 0; found && i < count; i++) found = std::isfinite(values[i]);
    return found ? PushDoubles(L, values, count) : 0;
}

// The mouse ray: the points under the mouse (the centre of the view while the editor's mouse look
// runs) on the near and far planes, through the camera's modelview, shortened to its part within the
// world's reach; none when no part of it is. A wide isometric box, a camera far out or a mouse outside
// the view would otherwise hand a script places nothing can be put at.
static int PushMouseRay(lua_State *L)
{
    QvxPoint mouse = gMouseLoc;
    if (!fullscreenGL) qvx7_CustomGlobalToLocal(&mouse);
    qvx7_SetStandardMatrix();
    double x = mouse.h, y = mouse.v;
    if (doMouseView) {
        x = (screenRect.right - screenRect.left) / 2.0;
        y = (screenRect.bottom - screenRect.top) / 2.0;
    }
    GLint viewport[4];
    GLdouble modelview[16], projection[16], ray[6];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const bool found = gluUnProject(x, viewport[3] - y, 0.0, modelview, projection, viewport, &ray[0], &ray[1], &ray[2]) &&
                       gluUnProject(x, viewport[3] - y, 1.0, modelview, projection, viewport, &ray[3], &ray[4], &ray[5]);
    return PushFoundPoints(L, found && qvx7_ClipSegmentToReach(&ray[0], &ray[3]), ray, 6);
}

// A point in window coordinates with the origin at the top, and its depth.
static int PushProjection(lua_State *L)
{
    GLint viewport[4];
    GLdouble modelview[16], projection[16], window[3];
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    const bool found = gluProject(qvx7_ArgNumber(L, 2), qvx7_ArgNumber(L, 3), qvx7_ArgNumber(L, 4), modelview, projection,
                                  viewport, &window[0], &window[1], &window[2]);
    window[1] = viewport[3] - window[1];
    return PushFoundPoints(L, found, window, 3);
}

int l_getSceneInfo(lua_State *L)
{
    switch (qvx7_ArgInt(L, 1)) {
    case kKeyTintColor: {
        const float tint[3] = {baseCol1, baseCol2, baseCol3};
        return qvx7_PushFloats(L, tint, 3);
    }
    case kKeyFog: {
        const float fog[5] = {fogColor[0], fogColor[1], fogColor[2], gFogStart, gFogEnd};
        return PushFlagAndFloats(L, gDoFog, fog, 5);
    }
    case kKeyFov: return PushFlagAndFloats(L, !gIsometricView, &gFOV, 1);
    case kKeyIsometric: return PushFlagAndFloats(L, gIsometricView, gIsoSizes, 4);
    case kKeyMouseView: return PushFlagAndFloats(L, gGameMouseView, &gMouseSpeed, 1);
    case kKeyBackgroundColor: return qvx7_PushFloats(L, backCol, 3);
    case kKeyMouseRay: return PushMouseRay(L);
    case kKeyFps: return qvx7_PushFloats(L, &gFps, 1);
    case kKeySpeed: return qvx7_PushFloats(L, &gGameSpeedFactor, 1);
    case kKeyMatrix: {
        float matrix[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, matrix);
        return qvx7_PushFloats(L, matrix, 16);
    }
    case kKeyMeshFile: lua_pushstring(L, gMeshFile); return 1;
    case kKeyTrianglesDrawn: lua_pushnumber(L, gTrigsDrawn); return 1;
    case kKeySortingSwaps: lua_pushnumber(L, 0); return 1;  // no sort of the frame counts its exchanges
    case kKeyFullscreen: return PushFlag(L, fullscreenGL);
    case kKeyMouseDelta: {
        const float delta[2] = {gDeltaX, gDeltaY};
        return qvx7_PushFloats(L, delta, 2);
    }
    case kKeyRoutePath: lua_pushstring(L, routePath); return 1;
    case kKeyProject: return PushProjection(L);
    case kKeyReceiveShadow: return PushFlag(L, gMeshInShadow);
    case kKeyRunInBackground: return PushFlag(L, gRunInBackground);
    case kKeyMouseWheel: {
        const float wheel[2] = {gMouseWheelDeltaX, gMouseWheelDeltaY};
        return qvx7_PushFloats(L, wheel, 2);
    }
    case kKeyHit: return qvx7_PushExactHit(L, nullptr, 2);
    case kKeyGlsl: return PushFlag(L, gGLSLSupported);
    case kKeySoundDamping: return qvx7_PushFloats(L, gSoundDamping, 4);
    case kKeyLodDistances: return qvx7_PushFloats(L, gLODDistances, 4);
    case kKeyCameraDrop: return PushFlag(L, gCameraDrop);
    default: return 0;
    }
}
