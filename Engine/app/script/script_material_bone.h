// The game-script functions of materials and bones.
#pragma once

#include <lua.hpp>

int l_setMaterialInfo(lua_State *L);
int l_getMaterialInfo(lua_State *L);
int l_setBoneInfo(lua_State *L);
int l_getBoneInfo(lua_State *L);
