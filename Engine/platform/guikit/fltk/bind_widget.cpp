// The object model of the `fltk` binding: widget userdata, callbacks and what a closing state leaves.
#include "platform/guikit/fltk/bind_widget.h"

#include <cstring>
#include <vector>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Menu_Item.H>
#include <FL/Fl_Widget.H>
#include <FL/Fl_Window.H>

#include "platform/guikit/fltk/bind_members.h"

namespace {

// Name of the widget metatable in the registry; luaL_checkudata and TestWidget both compare a
// userdata's metatable against it.
const char kWidgetMeta[] = "fltk.widget";
// The table holds each userdata strongly, so a widget is handed back as the same userdata for as
// long as its entry stays.
const char kWidgetsKey[] = "fltk.widgets";  // registry table: widget address -> its userdata
const char kStateKey[] = "fltk.state";      // registry: the state's records, closed with the state

// The block of a widget userdata; className keeps at most 31 characters plus the terminator.
struct WidgetBox {
    Fl_Widget *widget;  // watched: FLTK sets it to null when the widget is deleted
    char className[32];
};

// One record per widget given a Lua callback, and one per menu item added; FLTK hands it back as
// the callback's user data, and function and data are LUA_REFNIL once cleared.
struct CallbackRecord {
    lua_State *L;
    Fl_Widget *widget;  // watched
    int function, data; // registry references
    bool menuItem;
    Fl_Callback *previous;  // what the widget had before the first Lua callback, given back at the close
    void *previousData;
};

// What one Lua state made: its callbacks and the widgets it created. Lives in a userdata whose __gc
// runs when the state closes.
struct StateRecords {
    // The state the module was opened in, not the caller's; NewRecord copies it, so every callback
    // runs in this state even when it was set from a coroutine.
    lua_State *L;
    // Heap vectors, because lua_newuserdata gives raw memory with no constructors; CloseState sets
    // both to null so a second run does nothing.
    std::vector<CallbackRecord *> *callbacks;
    std::vector<Fl_Widget **> *widgets;  // watched pointers
};

// Assumes fltkbind_OpenObjects already stored the userdata; before that this returns null.
StateRecords *Records(lua_State *L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kStateKey);
    StateRecords *records = static_cast<StateRecords *>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return records;
}

// Stack from `top` upwards: debug.traceback as the handler, the Lua function, the widget's
// userdata and the data value; without a traceback function the pcall runs with no handler.
void CallLua(CallbackRecord *record, Fl_Widget *widget)
{
    lua_State *L = record->L;
    const int top = lua_gettop(L);
    lua_getglobal(L, "debug");
    lua_getfield(L, -1, "traceback");
    lua_remove(L, -2);
    const int handler = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, record->function);
    fltkbind_PushWidget(L, widget);
    lua_rawgeti(L, LUA_REGISTRYINDEX, record->data);
    if (lua_pcall(L, 2, 0, lua_isfunction(L, handler) ? handler : 0) != 0) {
        // The error goes to the console like any script error.
        lua_getglobal(L, "print");
        // print was pushed above the error message; moving it below makes the pcall call
        // print(message). An error inside print is dropped.
        lua_insert(L, -2);
        lua_pcall(L, 1, 0, 0);
    }
    // Drops the handler and anything the error path left, so the stack of the state is as it was.
    lua_settop(L, top);
}

// Its address marks a widget whose callback belongs to the binding: fltkbind_SetCallback and
// DetachCallbacks compare against it before trusting user_data().
void WidgetCallback(Fl_Widget *widget, void *record) { CallLua(static_cast<CallbackRecord *>(record), widget); }

// luaL_unref ignores LUA_REFNIL, so unreferencing a record that was already cleared is harmless.
void Unreference(lua_State *L, CallbackRecord *record)
{
    luaL_unref(L, LUA_REGISTRYINDEX, record->function);
    luaL_unref(L, LUA_REGISTRYINDEX, record->data);
}

// Gives every widget of the state its callback from before, and every menu item none.
void DetachCallbacks(StateRecords *records)
{
    for (CallbackRecord *record : *records->callbacks) {
        Fl_Widget *widget = record->widget;
        // A menu record has no previous callback to give back; only items still pointing at this
        // very record are cleared, and items of other records are left alone.
        if (widget && record->menuItem) {
            Fl_Menu_ *menu = static_cast<Fl_Menu_ *>(widget);
            Fl_Menu_Item *items = const_cast<Fl_Menu_Item *>(menu->menu());
            for (int i = 0; items && i < menu->size(); i++) {
                if (items[i].callback_ == fltkbind_MenuCallback && items[i].user_data_ == record) {
                    items[i].callback_ = nullptr;
                    items[i].user_data_ = nullptr;
                }
            }
        } else if (widget && widget->callback() == WidgetCallback && widget->user_data() == record) {
            widget->callback(record->previous, record->previousData);
        }
        // The slot is released before the record is freed, because FLTK holds the address of
        // record->widget.
        Fl::release_widget_pointer(record->widget);
        delete record;
    }
    records->callbacks->clear();
}

// The state is closing: its callbacks go, and so do the windows and loose widgets it made.
int CloseState(lua_State *L)
{
    // __gc of the StateRecords userdata, run when the state closes.
    StateRecords *records = static_cast<StateRecords *>(lua_touserdata(L, 1));
    if (!records->callbacks) return 0;
    DetachCallbacks(records);
    // Every deletion happens while all slots are still watched: a child listed after its group
    // reads null once the group has deleted it, so nothing is deleted twice.
    for (Fl_Widget **widget : *records->widgets) {
        if (*widget && !(*widget)->parent()) delete *widget;  // children go with their group
    }
    for (Fl_Widget **widget : *records->widgets) {
        Fl::release_widget_pointer(*widget);
        delete widget;
    }
    delete records->callbacks;
    delete records->widgets;
    records->callbacks = nullptr;
    records->widgets = nullptr;
    return 0;
}

// Only stops FLTK from writing into the userdata's memory once it is freed; the widget itself is
// not deleted.
int CollectWidget(lua_State *L)
{
    WidgetBox *box = static_cast<WidgetBox *>(lua_touserdata(L, 1));
    Fl::release_widget_pointer(box->widget);
    return 0;
}

int WidgetText(lua_State *L)
{
    WidgetBox *box = static_cast<WidgetBox *>(lua_touserdata(L, 1));
    // For example "Fl_Window: 0x5581c0 (deleted)" once FLTK has cleared the pointer.
    lua_pushfstring(L, "%s: %p%s", box->className, (void *)box->widget, box->widget ? "" : " (deleted)");
    return 1;
}

const char *NameOfWhatItIs(Fl_Widget *widget)
{
    // Windows are checked first because a window is also a group and as_group() would answer for
    // it too.
    if (widget->as_window()) return "Fl_Window";
    if (widget->as_group()) return "Fl_Group";
    return "Fl_Widget";
}

}  // namespace

void fltkbind_PushWidget(lua_State *L, Fl_Widget *widget, const char *className)
{
    if (!widget) {
        lua_pushnil(L);
        return;
    }
    // Looks the widget up by its address as a light userdata key in the widgets table.
    lua_getfield(L, LUA_REGISTRYINDEX, kWidgetsKey);
    lua_pushlightuserdata(L, widget);
    lua_rawget(L, -2);
    WidgetBox *box = static_cast<WidgetBox *>(lua_touserdata(L, -1));
    // A userdata left by a deleted widget at the same address names nothing: make a new one.
    if (box && box->widget == widget) {
        lua_remove(L, -2);
        return;
    }
    // Pops the nil or the stale userdata and builds a fresh box, which then replaces the old
    // entry.
    lua_pop(L, 1);
    box = static_cast<WidgetBox *>(lua_newuserdata(L, sizeof(WidgetBox)));
    box->widget = widget;
    Fl::watch_widget_pointer(box->widget);
    // The class name only counts when the box is made; a later push with another name returns the
    // existing box and its first name.
    strncpy(box->className, className ? className : NameOfWhatItIs(widget), sizeof box->className - 1);
    box->className[sizeof box->className - 1] = '\0';
    luaL_getmetatable(L, kWidgetMeta);
    lua_setmetatable(L, -2);
    lua_pushlightuserdata(L, widget);
    lua_pushvalue(L, -2);
    // At -4 is the widgets table: it gets widget address -> the new userdata, and then the table
    // is removed so only the userdata stays.
    lua_rawset(L, -4);
    lua_remove(L, -2);
}

// The widget userdata at k, or null for any other value.
static WidgetBox *TestWidget(lua_State *L, int k)
{
    WidgetBox *box = static_cast<WidgetBox *>(lua_touserdata(L, k));
    // lua_touserdata answers for any userdata, so the metatable comparison is what rejects handles
    // of other modules.
    if (!box || !lua_getmetatable(L, k)) return nullptr;
    luaL_getmetatable(L, kWidgetMeta);
    const bool isWidget = lua_rawequal(L, -1, -2);
    lua_pop(L, 2);
    return isWidget ? box : nullptr;
}

Fl_Widget *fltkbind_OptWidget(lua_State *L, int k)
{
    WidgetBox *box = TestWidget(L, k);
    return box ? box->widget : nullptr;
}

Fl_Widget *fltkbind_CheckWidget(lua_State *L, int k)
{
    WidgetBox *box = static_cast<WidgetBox *>(luaL_checkudata(L, k, kWidgetMeta));
    // luaL_checkudata has already raised for a non-widget; this names the class, e.g. "the
    // Fl_Button was deleted".
    if (!box->widget) luaL_error(L, "the %s was deleted", box->className);
    return box->widget;
}

void fltkbind_AdoptWidget(lua_State *L, Fl_Widget *widget)
{
    // A heap slot rather than an entry of the vector: FLTK remembers the slot's address, and a
    // growing vector would move entries stored inline.
    Fl_Widget **watched = new Fl_Widget *(widget);
    Fl::watch_widget_pointer(*watched);
    Records(L)->widgets->push_back(watched);
}

static CallbackRecord *NewRecord(lua_State *L, Fl_Widget *widget, int function, int data, bool menuItem)
{
    StateRecords *records = Records(L);
    // luaL_ref of nil gives LUA_REFNIL, so a missing data argument is stored as nil and later
    // pushed as nil.
    CallbackRecord *record = new CallbackRecord{records->L, widget, LUA_REFNIL, LUA_REFNIL, menuItem, nullptr, nullptr};
    Fl::watch_widget_pointer(record->widget);
    lua_pushvalue(L, function);
    record->function = luaL_ref(L, LUA_REGISTRYINDEX);
    lua_pushvalue(L, data);
    record->data = luaL_ref(L, LUA_REGISTRYINDEX);
    records->callbacks->push_back(record);
    return record;
}

void fltkbind_SetCallback(lua_State *L, Fl_Widget *widget, int function, int data)
{
    CallbackRecord *record = nullptr;
    // A widget already carrying WidgetCallback has its record in user_data(); clearing keeps the
    // record in the list, and setting again later makes a new one.
    if (widget->callback() == WidgetCallback) record = static_cast<CallbackRecord *>(widget->user_data());
    if (!lua_isfunction(L, function)) {
        if (record) {
            Unreference(L, record);
            record->function = record->data = LUA_REFNIL;
            widget->callback(record->previous, record->previousData);
        }
        return;
    }
    if (record) {
        Unreference(L, record);
        lua_pushvalue(L, function);
        record->function = luaL_ref(L, LUA_REGISTRYINDEX);
        lua_pushvalue(L, data);
        record->data = luaL_ref(L, LUA_REGISTRYINDEX);
        return;
    }
    record = NewRecord(L, widget, function, data, false);
    // Read before the install on the next lines; afterwards callback() would already be
    // WidgetCallback.
    record->previous = widget->callback();
    record->previousData = widget->user_data();
    widget->callback(WidgetCallback, record);
}

void *fltkbind_NewMenuCallback(lua_State *L, Fl_Widget *menu, int function, int data)
{
    // menuItem is true, so DetachCallbacks scans this menu's items instead of restoring a widget
    // callback.
    return NewRecord(L, menu, function, data, true);
}

void fltkbind_MenuCallback(Fl_Widget *menu, void *record) { CallLua(static_cast<CallbackRecord *>(record), menu); }

int fltkbind_IntArg(lua_State *L, int k)
{
    const double value = lua_tonumber(L, k);
    // lua_tonumber gives 0 for non-numbers; NaN is the only value unequal to itself and also gives
    // 0.
    if (!(value == value)) return 0;
    // Clamps and truncates toward zero: 3e9 gives 2147483647, -3e9 gives -2147483648, -2.9 gives
    // -2.
    if (value >= 2147483647.0) return 2147483647;
    if (value <= -2147483648.0) return -2147483647 - 1;
    return (int)value;
}

// Any table in the first position is taken for the module or class table and skipped.
int fltkbind_FirstArgument(lua_State *L) { return lua_istable(L, 1) ? 2 : 1; }

void fltkbind_OpenObjects(lua_State *L)
{
    luaL_newmetatable(L, kWidgetMeta);
    lua_pushcfunction(L, CollectWidget);
    lua_setfield(L, -2, "__gc");
    lua_pushcfunction(L, WidgetText);
    lua_setfield(L, -2, "__tostring");
    lua_newtable(L);
    // Methods are filled into the __index table, passed by its absolute index.
    fltkbind_RegisterMembers(L, lua_gettop(L));
    lua_setfield(L, -2, "__index");
    lua_pop(L, 1);

    lua_newtable(L);
    lua_setfield(L, LUA_REGISTRYINDEX, kWidgetsKey);

    // StateRecords holds only pointers, so plain assignment into the raw userdata memory is
    // enough.
    StateRecords *records = static_cast<StateRecords *>(lua_newuserdata(L, sizeof(StateRecords)));
    *records = StateRecords{L, new std::vector<CallbackRecord *>, new std::vector<Fl_Widget **>};
    lua_newtable(L);
    lua_pushcfunction(L, CloseState);
    lua_setfield(L, -2, "__gc");
    lua_setmetatable(L, -2);
    // Anchored in the registry, the userdata is collected only when the state closes, which is
    // when CloseState runs.
    lua_setfield(L, LUA_REGISTRYINDEX, kStateKey);
}
