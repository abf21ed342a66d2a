// Reading game-script and editor-command arguments from the Lua stack.
#include "runtime/lua/script_args.h"

#include <cmath>
#include <cstring>

#include "runtime/c_locale.h"
#include "runtime/text_helpers.h"

// NaN and anything at or below 0 give 0, anything at or above 2^32-1 gives UINT32_MAX, and the
// rest truncate toward zero. For example, 3.9 gives 3, -0.5 gives 0 and 5e9 gives 4294967295.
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
        // A number is formatted into a new string pushed onto the stack, which leaves the argument
        // at k a number; each such call adds one slot. 0.1 gives "0.1" and 1e20 gives "1e+20".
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
    // lua_objlen counts every byte of a string, while strlen stops at the first zero. "ab\0c"
    // gives 4 against 2 and is refused.
    if (lua_type(L, k) != LUA_TSTRING || strlen(text) == lua_objlen(L, k)) return text;
    qvx7_TellNameRefused(text);
    qvx7_NoteRefusedCall(L);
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
    // The first loop only checks and the second only stores, so a refusal leaves values untouched.
    for (int i = 0; i < count; i++)
        if (!(lua_isnumber(L, k + i) || lua_isnoneornil(L, k + i)) || !std::isfinite(qvx7_ArgFloat(L, k + i)))
            return qvx7_Taken(L, false);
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

static uint32_t gRefusedCalls = 0;  // refused calls since the last watch began
static int gFirstRefusedLine = 0;  // the script line of the first of them

void qvx7_NoteRefusedCall(lua_State *L)
{
    // A game's loop may refuse calls without end: the count stays at its top rather than wrap to none.
    if (gRefusedCalls == UINT32_MAX || gRefusedCalls++ != 0) return;
    // Reached only on the step from 0 to 1, so the line kept is that of the first refusal since
    // the watch. Level 1 is the Lua function that called the C function.
    lua_Debug caller;
    gFirstRefusedLine = lua_getstack(L, 1, &caller) && lua_getinfo(L, "l", &caller) ? caller.currentline : 0;
}

int qvx7_RefuseCall(lua_State *L)
{
    qvx7_NoteRefusedCall(L);
    return 0;
}

bool qvx7_Taken(lua_State *L, bool taken)
{
    if (!taken) qvx7_NoteRefusedCall(L);
    return taken;
}

void qvx7_WatchRefusedCalls(void)
{
    gRefusedCalls = 0;
    gFirstRefusedLine = 0;
}

uint32_t qvx7_RefusedCallsSinceWatch(int *firstLine)
{
    *firstLine = gRefusedCalls ? gFirstRefusedLine : 0;
    return gRefusedCalls;
}
