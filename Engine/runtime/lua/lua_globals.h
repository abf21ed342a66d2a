// Globals of the Lua host: the engine's one Lua state and the list of script records.
#pragma once

#include <lua.hpp>

#include "runtime/lua/lua_script_record.h"

// The Lua state; null before start-up built it and between closing and rebuilding it.
extern lua_State *g_qvx7_LuaState;

// Head record of the list of script records (only its next field is used).
extern QvxScript baseScript;

// Closes the state (when there is one) and nulls it.
void qvx7_CloseLua(void);

// Closes the state and disposes of every script record; both globals are back at their start values.
void qvx7_ResetLuaGlobals(void);
