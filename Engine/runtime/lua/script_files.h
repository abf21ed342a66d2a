// Game-script functions that load and save files relative to the application folder.
#pragma once

#include <string>

#include <lua.hpp>

// routePath followed by the script's path, with every ':' and '/' made the directory separator.
std::string qvx7_ScriptFullPath(const char *path);

int l_loadScript(lua_State *L);
// loadSound(path): the Ogg Vorbis file decoded into a sample once per path.
int l_loadSound(lua_State *L);
