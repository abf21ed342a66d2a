// Cost of calling editor commands and script functions through their Lua wrappers.
#include <benchmark/benchmark.h>

#include "app/commands/command_table.h"
#include "app/script/script_api.h"
#include "runtime/shell/keyboard.h"
#include "support/lua_test_state.h"

// Runs a chunk of 1000 calls per iteration in a state prepared by link.
static void RunCalls(benchmark::State &state, void (*link)(lua_State *), const char *chunk)
{
    LuaTestState lua;
    link(lua.L);
    luaL_loadstring(lua.L, chunk);
    for (auto _ : state) {
        lua_pushvalue(lua.L, -1);
        lua_call(lua.L, 0, 0);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}

// A command with four integer results: the result text is formatted, split and converted.
static void BM_CommandWithFourResults(benchmark::State &state)
{
    RunCalls(state, qvx7_LinkLuaEditorFunctions, "local f = qvx7_GetWindowBounds__4i for k = 1, 1000 do f() end");
}
BENCHMARK(BM_CommandWithFourResults);

// The reference for the command above: a bare Lua C function that pushes the same four numbers.
static int BareFourNumbers(lua_State *L)
{
    for (int k = 0; k < 4; k++) lua_pushnumber(L, 10 * (k + 1));
    return 4;
}

static void LinkBareFourNumbers(lua_State *L) { lua_register(L, "bareFourNumbers", BareFourNumbers); }

static void BM_BareCFunctionWithFourResults(benchmark::State &state)
{
    RunCalls(state, LinkBareFourNumbers, "local f = bareFourNumbers for k = 1, 1000 do f() end");
}
BENCHMARK(BM_BareCFunctionWithFourResults);

// A command with one integer argument and no result.
static void BM_CommandWithOneArgument(benchmark::State &state)
{
    RunCalls(state, qvx7_LinkLuaEditorFunctions, "local f = qvx7_TellFocus_b for k = 1, 1000 do f(k) end");
}
BENCHMARK(BM_CommandWithOneArgument);

// input() looks at every key number of the pass.
static void BM_InputWithNothingPressed(benchmark::State &state)
{
    RunCalls(state, qvx7_LinkLuaAndC, "local f = input for k = 1, 1000 do f() end");
}
BENCHMARK(BM_InputWithNothingPressed);

