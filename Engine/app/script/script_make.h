// The game-script functions make, get and delete.
#pragma once

#include <lua.hpp>

int l_make(lua_State *L);
int l_get(lua_State *L);
int l_delete(lua_State *L);
