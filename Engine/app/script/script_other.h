// Game-script functions of no family: direction angles, the explicit physics step, the immediate frame,
// the pause switch, the FLUID converter and the texture painter.
#pragma once

#include <lua.hpp>

int l_dirToAngles(lua_State *L);
int l_newtonPass(lua_State *L);
int l_pause(lua_State *L);
int l_render(lua_State *L);
int l_parseFluid(lua_State *L);
int l_drawToTexture(lua_State *L);
