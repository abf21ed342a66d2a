// The game-script functions of the scene-wide settings.
#pragma once

#include <lua.hpp>

int l_setSceneInfo(lua_State *L);
int l_getSceneInfo(lua_State *L);
