// Opening the GUI kit's script modules, its binding and its built-in texts in a Lua state.
#pragma once

#include <cstddef>

#include <lua.hpp>

// socket, mime, lfs, lzo, tovraLua.newIoString, random, zlib, gzip (in this order).
void kit_OpenScriptModules(lua_State *L);

// fltk, the table tovraLua, then the built-in texts "tovraLua" and "copas".
void kit_OpenGuiKit(lua_State *L);

// Makes the built-in coxpcall text requirable, then runs the built-in texts.
void init_more_tovra_stuff(lua_State *L);

// Runs one built-in text under its name, protected, with a traceback and with the interrupt
// signal caught; an error is reported on standard error as "lua: <message>". A value the
// text returns becomes package.loaded[name], and the global `name` when that is unset.
void kit_RunBuiltInText(lua_State *L, const char *name, const char *text, size_t length);
