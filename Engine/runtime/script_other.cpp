// Game-script functions of no family: direction angles and the pause switch.
#include "runtime/script_other.h"

#include "runtime/math_angles.h"
#include "runtime/script_args.h"

// dirToAngles(x, y, z): the rotation angles X, Y, Z in degrees that turn +z into the direction.
int l_dirToAngles(lua_State *L)
{
    float X, Y, Z;
    qvx7_DirToAngles(qvx7_ArgFloat(L, 1), qvx7_ArgFloat(L, 2), qvx7_ArgFloat(L, 3), &X, &Y, &Z);
    lua_pushnumber(L, X);
    lua_pushnumber(L, Y);
    lua_pushnumber(L, Z);
    return 3;
}
