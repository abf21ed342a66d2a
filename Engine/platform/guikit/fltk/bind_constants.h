// The constants of the `fltk` binding: fltk.FL_<name> for FLTK's box and label types, alignments,
// callback conditions, shortcut modifiers, menu item flags, colours and fonts.
#pragma once

#include <lua.hpp>

// Sets them in the table at index `module`. The box and label types that FLTK defines on first use
// are made here, which also makes their drawing available.
void fltkbind_RegisterConstants(lua_State *L, int module);
