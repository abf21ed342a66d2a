// The game-script segment test.
#pragma once

#include <lua.hpp>

int l_lineCollision(lua_State *L);
