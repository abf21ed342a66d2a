// Small pieces shared by the kit's Lua modules.
#pragma once

#include <lua.hpp>

// Pushes nil and the message; returns 2 (the usual failure results of a Lua function).
int kit_PushFailure(lua_State *L, const char *message);

// Where a module function's own arguments start: 2 when it was called with a colon on its
// module table (lzo:compress(s)), else 1. For functions whose first argument is never a table.
int kit_FirstArg(lua_State *L);

// Creates the metatable `type` of a handle kind: the methods as __index, __gc and __tostring.
void kit_NewHandleClass(lua_State *L, const char *type, const luaL_Reg *methods,
                        lua_CFunction gc, lua_CFunction tostring);
