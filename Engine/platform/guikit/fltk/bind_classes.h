// The widget classes of the `fltk` binding: a constructor for every FLTK class that interface files
// name, fltk:CLASS(x, y, w, h, label), and the static tables Fl_Group and Fl_Shared_Image.
#pragma once

#include <lua.hpp>

// Puts the constructors and fl_register_images into the table at index `module`, and fills the
// global tables Fl_Group and Fl_Shared_Image.
void fltkbind_RegisterClasses(lua_State *L, int module);
