// The Lua module `fltk`: the GUI kit's tables for tool windows built by scripts.
#pragma once

#include <lua.hpp>

// Sets the globals `fltk`, `Fl`, `Fl_Group` and `Fl_Shared_Image`; returns the `fltk` table.
int luaopen_fltk(lua_State *L);
