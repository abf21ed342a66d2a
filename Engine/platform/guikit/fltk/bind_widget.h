// The object model of the `fltk` binding: one Lua userdata per FLTK widget, callbacks that know their
// Lua state, and the widgets and callbacks a state leaves behind when it closes.
//
// A widget's userdata holds a watched pointer: FLTK clears it when the widget is deleted, and every
// method on such a userdata raises a Lua error instead of touching freed memory. The same widget is
// always handed to Lua as the same userdata (callbacks, Fl_Group:current(), parent()).
#pragma once

#include <lua.hpp>

class Fl_Widget;

// Pushes the userdata of a widget (nil for null), making one of the given class name when the widget
// has none yet; widgets FLTK made itself are named after what they are (window, group or widget).
void fltkbind_PushWidget(lua_State *L, Fl_Widget *widget, const char *className = nullptr);

// The widget of argument k; raises a Lua error when k is no widget or its widget was deleted.
Fl_Widget *fltkbind_CheckWidget(lua_State *L, int k);

// The widget of argument k, or null when k is nil, no widget or a deleted one.
Fl_Widget *fltkbind_OptWidget(lua_State *L, int k);

// A widget the binding made: when the state closes, every such widget left without a parent (its
// window, and anything never put into a group) is deleted with its children.
void fltkbind_AdoptWidget(lua_State *L, Fl_Widget *widget);

// Sets the widget's callback to the Lua function at index fn (nil removes it) with the value at index
// data as its second argument.
void fltkbind_SetCallback(lua_State *L, Fl_Widget *widget, int fn, int data);

// The FLTK callback and its argument for a menu item: calls the function at index fn with the menu
// widget and the value at index data. Returns the argument to hand to Fl_Menu_::add.
void *fltkbind_NewMenuCallback(lua_State *L, Fl_Widget *menu, int fn, int data);
void fltkbind_MenuCallback(Fl_Widget *menu, void *record);

// Constructors and statics are called with a colon (fltk:Fl_Button(...), Fl_Group:current()) or a dot;
// a leading table argument is the module or class table itself and is skipped. Returns the index of
// the first real argument.
int fltkbind_FirstArgument(lua_State *L);

// A number argument as an int: out of range the nearest end, NaN and non-numbers 0.
int fltkbind_IntArg(lua_State *L, int k);

// Installs the method table of widgets and the closing hook of the state.
void fltkbind_OpenObjects(lua_State *L);
