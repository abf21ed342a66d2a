// The game-script functions of the eight lights and the camera.
#pragma once

#include <lua.hpp>

int l_setLightInfo(lua_State *L);
int l_getLightInfo(lua_State *L);
int l_setCameraInfo(lua_State *L);
int l_getCameraInfo(lua_State *L);
