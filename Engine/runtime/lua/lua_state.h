// The engine's one Lua 5.1 state: building, rebuilding and closing it.
#pragma once

#include <lua.hpp>

// Builds the state: the standard libraries, the script modules, the GUI kit, the two script
// APIs, then runs "Data/Scripts/core.lua". Returns the result of running core.lua (0 when the
// state could not be made).
int qvx7_InitLua(void);

// Closes the state (when there is one) and nulls it.
void qvx7_CloseLua(void);

// The rebuild after a full scene clear: closes the state and builds it again.
int qvx7_RebuildLuaState(void);
