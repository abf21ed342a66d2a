// The methods of widgets in the `fltk` binding. One method table serves every class: a method that
// does not apply to a widget's FLTK class does nothing, as calls that FLTK has no counterpart for.
#pragma once

#include <lua.hpp>

// Fills the table at index `methods`.
void fltkbind_RegisterMembers(lua_State *L, int methods);

// Pushes an image object for Fl_Shared_Image.get (nil for null).
void fltkbind_PushImage(lua_State *L, class Fl_Shared_Image *image);
