// Game-script functions of the keyboard, the mouse button and the game clock.
#pragma once

#include <lua.hpp>

int l_key(lua_State *L);
int l_input(lua_State *L);
int l_ascii(lua_State *L);
int l_click(lua_State *L);
int l_time(lua_State *L);
int l_passed(lua_State *L);
int l_beep(lua_State *L);
int l_quit(lua_State *L);
