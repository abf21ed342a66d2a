// Opening of the `fltk` module: its static tables, the widget classes, their methods and constants.
#include "platform/guikit/fltk/bind_open.h"

#include "platform/guikit/fltk/bind_classes.h"
#include "platform/guikit/fltk/bind_constants.h"
#include "platform/guikit/fltk/bind_widget.h"

namespace {

// Fl:run(): the engine's own event loop serves the windows, so it returns at once.
int flRun(lua_State *L)
{
    lua_pushinteger(L, 0);
    return 1;
}

const luaL_Reg kFlStatics[] = {
    {"run", flRun},
    {nullptr, nullptr},
};

void newGlobalTable(lua_State *L, const char *name)
{
    lua_newtable(L);
    lua_setfield(L, LUA_GLOBALSINDEX, name);
}

}  // namespace

int luaopen_fltk(lua_State *L)
{
    luaL_register(L, "Fl", kFlStatics);
    lua_pop(L, 1);
    newGlobalTable(L, "Fl_Group");
    newGlobalTable(L, "Fl_Shared_Image");
    lua_newtable(L);
    fltkbind_OpenObjects(L);
    fltkbind_RegisterClasses(L, lua_gettop(L));
    fltkbind_RegisterConstants(L, lua_gettop(L));
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_GLOBALSINDEX, "fltk");
    lua_getfield(L, LUA_REGISTRYINDEX, "_LOADED");
    lua_pushvalue(L, -2);
    lua_setfield(L, -2, "fltk");
    lua_pop(L, 1);
    return 1;
}
