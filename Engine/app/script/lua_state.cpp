// Building, rebuilding and closing the engine's Lua state.
#include "app/script/lua_state.h"

#include <cstdio>

#include "app/commands/command_table.h"
#include "app/level/level_save_rule.h"
#include "app/script/script_api.h"
#include "platform/guikit/kit_open.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_globals.h"

int qvx7_InitLua(void)
{
    lua_State *L = luaL_newstate();
    g_qvx7_LuaState = L;
    if (!L) return 0;

    // base, package, table, io, os, string, math, debug, in this order
    luaL_openlibs(L);
    kit_OpenScriptModules(L);
    kit_OpenGuiKit(L);
    lua_settop(L, 0);

    // The game-script API and then the editor command API, as globals, before core.lua runs.
    qvx7_LinkLuaAndC(L);
    qvx7_LinkLuaEditorFunctions(L);
    qvx7_InstallLevelLoadHooks(L);

    char path[1200];
    snprintf(path, sizeof path, "%sData/Scripts/core.lua", routePath);
    return qvx7_ExecuteLuaScript(path);
}

int qvx7_RebuildLuaState(void)
{
    qvx7_CloseLua();
    return qvx7_InitLua();
}
