// Game-script functions of no family: direction angles and the pause switch.
#pragma once

#include <lua.hpp>

int l_dirToAngles(lua_State *L);
