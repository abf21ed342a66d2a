// Documents dropped on the game window: each file runs through the script function dofile in the
// current Lua state, its errors silenced.
#include "app/shell/shell_handlers.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/shell/shell.h"


int OpenDocumentsAE(int n, const char *const *paths)
{
    lua_State *L = g_qvx7_LuaState;
    for (int i = 0; i < n && L; i++) {
        int top = lua_gettop(L);
        lua_getglobal(L, "dofile");
        lua_pushstring(L, paths[i]);
        lua_pcall(L, 1, LUA_MULTRET, 0);    // a failing file's message is discarded below
        lua_settop(L, top);
    }
    return kShellHandled;
}
