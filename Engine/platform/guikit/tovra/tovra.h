// The kit's table `tovraLua`: in-memory string files, XML, hex texts and file copies.
#pragma once

#include <lua.hpp>

// Pushes the global table `tovraLua`, creating it when it does not exist yet.
void tovra_PushTable(lua_State *L);

// Where a function's own arguments start: 2 when it was called as tovraLua:f(...), else 1.
int tovra_FirstArg(lua_State *L);

// Sets `tovraLua.newIoString`.
void tovra_OpenIoString(lua_State *L);

// Sets `tovraLua.version` and the XML, hex and file-copy functions.
void tovra_OpenTable(lua_State *L);

// Adds the XML functions to the table on top of the stack.
void tovra_RegisterXml(lua_State *L);
