// The game-script functions of sound emitters.
#pragma once

#include <lua.hpp>

int l_setSound_emitterInfo(lua_State *L);
int l_getSound_emitterInfo(lua_State *L);
