// Game-script functions of no family: direction angles, the immediate frame and the pause switch.
#pragma once

#include <lua.hpp>

int l_dirToAngles(lua_State *L);
int l_pause(lua_State *L);
int l_render(lua_State *L);
