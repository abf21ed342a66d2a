// Game-script functions that load and save files relative to the application folder.
#pragma once

#include <string>

#include <lua.hpp>

// routePath followed by the script's path, with every ':' and '/' made the directory separator.
std::string qvx7_ScriptFullPath(const char *path);

int l_loadScript(lua_State *L);
int l_loadFont(lua_State *L);
int l_loadLevel(lua_State *L);
int l_saveLevel(lua_State *L);
int l_saveMesh(lua_State *L);
int l_saveTexture(lua_State *L);
int l_loadTexture(lua_State *L);
int l_loadMesh(lua_State *L);
int l_loadSound(lua_State *L);
