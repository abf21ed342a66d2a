// Reading game-script and editor-command arguments from the Lua stack.
#include "runtime/lua/script_args.h"

#include <cmath>
#include <cstring>

#include "runtime/c_locale.h"
#include "runtime/text_helpers.h"

uint32_t qvx7_SaturateToUInt32(double value)
{
    if (std::isnan(value) || value <= 0.0)
        return 0;
    if (value >= 4294967295.0)
        return UINT32_MAX;
    return (uint32_t)value;
}

const char *qvx7_ArgText(lua_State *L, int k)
{
    switch (lua_type(L, k)) {
    case LUA_TSTRING:
        return lua_tostring(L, k);
    case LUA_TNUMBER: {
        char text[64];
        qvx7_FormatC(text, sizeof text, "%.14g", lua_tonumber(L, k));
        lua_pushstring(L, text);
        return lua_tostring(L, -1);
    }
    default:
        return "";
    }
}

const char *qvx7_ArgName(lua_State *L, int k)
{
    const char *text = qvx7_ArgText(L, k);
    if (lua_type(L, k) != LUA_TSTRING || strlen(text) == lua_objlen(L, k)) return text;
    qvx7_TellNameRefused(text);
    return nullptr;
}

bool qvx7_ArgFlag(lua_State *L, int k)
{
    return lua_toboolean(L, k) != 0;
}

void *qvx7_ArgHandle(lua_State *L, int k)
{
    return lua_touserdata(L, k);
}

int qvx7_PushFlag(lua_State *L, bool flag)
{
    lua_pushboolean(L, flag);
    return 1;
}

bool qvx7_ArgFiniteFloats(lua_State *L, int k, float *values, int count)
{
    for (int i = 0; i < count; i++)
        if (!std::isfinite(qvx7_ArgFloat(L, k + i))) return false;
    for (int i = 0; i < count; i++) values[i] = qvx7_ArgFloat(L, k + i);
    return true;
}

int qvx7_PushReal(lua_State *L, double value)
{
    lua_pushnumber(L, qvx7_FlushedSubnormal(value));
    return 1;
}

int qvx7_PushFloats(lua_State *L, const float *values, int count)
{
    for (int i = 0; i < count; i++) qvx7_PushReal(L, values[i]);
    return count;
}
