// The kit's own script modules; each opener sets its global and returns its table.
#pragma once

#include <lua.hpp>

int luaopen_lzo(lua_State *L);      // global "lzo"
int luaopen_random(lua_State *L);   // global "random"
int luaopen_gzip(lua_State *L);     // global "gzip"
