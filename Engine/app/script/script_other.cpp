// Game-script functions of no family: direction angles, the explicit physics step, the immediate frame,
// the pause switch, the FLUID converter and the texture painter.
#include "app/script/script_other.h"

#include <cmath>

#include "app/frame/frame_draw.h"
#include "app/loop/idle.h"
#include "editor/fluid/fluid_convert.h"
#include "model/files/text_lines.h"
#include "model/gl/texture_paint.h"
#include "physics/physics_globals.h"
#include "platform/physics/physics_kit.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_angles.h"

// dirToAngles(x, y, z): the rotation angles X, Y, Z in degrees that turn +z into the direction.
int l_dirToAngles(lua_State *L)
{
    float X, Y, Z;
    qvx7_DirToAngles(qvx7_ArgFloat(L, 1), qvx7_ArgFloat(L, 2), qvx7_ArgFloat(L, 3), &X, &Y, &Z);
    lua_pushnumber(L, qvx7_HeldAngle(X));
    lua_pushnumber(L, qvx7_HeldAngle(Y));
    lua_pushnumber(L, qvx7_HeldAngle(Z));
    return 3;
}

// The most slices one newtonPass steps: 10.2 seconds of game time. Every slice is a whole step of
// the world, and a script asking for days (or for 1e18 s) held the program for seconds to minutes;
// the time beyond is dropped, as the world drops the time of a stalled game clock, and the console
// says so once for the call.
static const int kMostSlicesPerPass = 600;

// newtonPass(seconds): steps the physics world by the time in slices of at most 0.017 seconds; the
// contacts found wait for the next delivery. A time that is not above 0, or not finite, does nothing.
int l_newtonPass(lua_State *L)
{
    float t = qvx7_ArgFloat(L, 1);
    if (!std::isfinite(t) || t <= 0) return 0;
    for (int slices = 0; (double)t > 0.017; slices++) {
        if (slices == kMostSlicesPerPass) {
            qvx7_OutputToConsole("newtonPass steps at most 10.2 seconds at a call; the rest was dropped.");
            return 0;
        }
        NewtonUpdate(nWorld, 0.017f);
        t = (float)((double)t - 0.017);
    }
    NewtonUpdate(nWorld, t);
    return 0;
}

// pause(flag): into the paused (true) or the running state by the pause switch; nothing when the
// game is in that state already.
int l_pause(lua_State *L)
{
    qvx7_SetPaused(qvx7_ArgFlag(L, 1));
    return 0;
}

// render(): one whole frame at once, outside the timed tasks' own drawing.
int l_render(lua_State *L)
{
    qvx7_DrawGLScene();
    return 0;
}

// parseFluid(input, output): converts the FLUID file at the full path `input` into the Lua program at
// the full path `output`; both paths enter the loaded-files list, relative to the application folder
// when they lie in it.
int l_parseFluid(lua_State *L)
{
    char input[1024], output[1024];
    qvx7_CopyField(input, sizeof input, qvx7_ArgText(L, 1));
    qvx7_CopyField(output, sizeof output, qvx7_ArgText(L, 2));
    qvx7_AddFileToLoadedList(qvx7_PathRelativeToRoute(input));
    qvx7_AddFileToLoadedList(qvx7_PathRelativeToRoute(output));
    qvx7_ParseFluid(input, output);
    return 0;
}

// drawToTexture(target, brush, u, v, mode, seam): stamps the brush texture into the target's level 0
// centred on (u, v); mode and seam are character codes given as numbers ('i' 105, 'S' 83, ...).
int l_drawToTexture(lua_State *L)
{
    qvx7_DrawInTexture(qvx7_ArgText(L, 1), qvx7_ArgText(L, 2), qvx7_ArgFloat(L, 3), qvx7_ArgFloat(L, 4),
                       qvx7_ArgInt(L, 5), qvx7_ArgInt(L, 6));
    return 0;
}
