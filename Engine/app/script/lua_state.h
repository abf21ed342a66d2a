// Building and rebuilding the engine's one Lua 5.1 state with both script APIs (closing it is the
// Lua host's: runtime/lua/lua_globals.h).
#pragma once

#include <lua.hpp>

// Builds the state: the standard libraries, the script modules, the GUI kit, the two script
// APIs, then runs "Data/Scripts/core.lua". Returns the result of running core.lua (0 when the
// state could not be made).
int qvx7_InitLua(void);

// The rebuild after a full scene clear: closes the state and builds it again.
int qvx7_RebuildLuaState(void);
