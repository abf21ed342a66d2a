// Small pieces shared by the kit's Lua modules.
#include "platform/guikit/modules/kit_support.h"

// Leaves nil and then the message on the stack and returns their count, so a caller can end with
// `return kit_PushFailure(L, ...)`.
int kit_PushFailure(lua_State *L, const char *message)
{
    lua_pushnil(L);
    lua_pushstring(L, message);
    return 2;
}

int kit_FirstArg(lua_State *L)
{
    // Only the type of argument 1 is tested, so a call whose first real argument is a table would
    // be misread as a colon call.
    return lua_istable(L, 1) ? 2 : 1;
}

void kit_NewHandleClass(lua_State *L, const char *type, const luaL_Reg *methods,
                        lua_CFunction gc, lua_CFunction tostring)
{
    // The metatable stays in the registry under `type`, which is where luaL_checkudata and
    // luaL_getmetatable later find it.
    luaL_newmetatable(L, type);
    lua_newtable(L);
    luaL_register(L, nullptr, methods);
    lua_setfield(L, -2, "__index");
    if (gc) {
        lua_pushcfunction(L, gc);
        lua_setfield(L, -2, "__gc");
    }
    lua_pushcfunction(L, tostring);
    lua_setfield(L, -2, "__tostring");
    // Pops the metatable, so the stack ends as it began.
    lua_pop(L, 1);
}
