// The game-script API: the registration table of the 53 script functions and its entity kinds.
#pragma once

#include <lua.hpp>

#include "runtime/entity_kind.h"

struct GameScriptFunction {
    const char *name;        // the Lua global, case-sensitive
    lua_CFunction function;
};

enum { kGameScriptFunctions = 53 };
extern const GameScriptFunction GameScriptApi[kGameScriptFunctions];

// A script function whose work is not part of the engine yet: it does what every function does for
// a thing that does not exist, and returns no values.
int l_notBuiltYet(lua_State *L);

// Registers the 53 functions as globals of the state, in the table's order.
void qvx7_LinkLuaAndC(lua_State *L);
