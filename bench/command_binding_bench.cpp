// Cost of calling editor commands and script functions through their Lua wrappers.
#include <benchmark/benchmark.h>

#include "editor/command_table.h"
#include "runtime/keyboard.h"
#include "runtime/script_api.h"
#include "support/lua_test_state.h"

// A command with four integer results: the result text is formatted, split and converted.
static void BM_CommandWithFourResults(benchmark::State &state)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    luaL_loadstring(lua.L, "local f = qvx7_GetWindowBounds__4i for k = 1, 1000 do f() end");
    for (auto _ : state) {
        lua_pushvalue(lua.L, -1);
        lua_call(lua.L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CommandWithFourResults);

// A command with one integer argument and no result.
static void BM_CommandWithOneArgument(benchmark::State &state)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    luaL_loadstring(lua.L, "local f = qvx7_TellFocus_b for k = 1, 1000 do f(k) end");
    for (auto _ : state) {
        lua_pushvalue(lua.L, -1);
        lua_call(lua.L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_CommandWithOneArgument);

// input() looks at every key number of the pass.
static void BM_InputWithNothingPressed(benchmark::State &state)
{
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    luaL_loadstring(lua.L, "local f = input for k = 1, 1000 do f() end");
    for (auto _ : state) {
        lua_pushvalue(lua.L, -1);
        lua_call(lua.L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_InputWithNothingPressed);
