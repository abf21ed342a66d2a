// The game-script functions of groups, paths and text boxes.
#pragma once

#include <lua.hpp>

int l_setGroupInfo(lua_State *L);
int l_getGroupInfo(lua_State *L);
int l_setPathInfo(lua_State *L);
int l_getPathInfo(lua_State *L);
int l_setText_boxInfo(lua_State *L);
int l_getText_boxInfo(lua_State *L);
