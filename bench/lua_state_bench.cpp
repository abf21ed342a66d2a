// Cost of the Lua state rebuild after a full scene clear, of running script texts and of
// console output.
#include <benchmark/benchmark.h>

#include "app/script/lua_state.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/lua/lua_output.h"

namespace {

void discard(const char *) {}

// Every library, the kit modules and the built-in texts; core.lua is missing here.
void BM_RebuildLuaState(benchmark::State &state)
{
    routePath[0] = '\0';
    toConsole = discard;
    for (auto _ : state) qvx7_RebuildLuaState();
    qvx7_CloseLua();
    toConsole = nullptr;
}
BENCHMARK(BM_RebuildLuaState)->Unit(benchmark::kMillisecond);

void BM_ExecuteLuaText(benchmark::State &state)
{
    qvx7_InitLua();
    for (auto _ : state) benchmark::DoNotOptimize(qvx7_ExecuteLua("local s = 0 for i = 1, 10 do s = s + i end"));
    qvx7_CloseLua();
}
BENCHMARK(BM_ExecuteLuaText);

// The console path up to Lua's print (print replaced by a no-op so nothing is written).
void BM_ConsoleOutput(benchmark::State &state)
{
    qvx7_InitLua();
    qvx7_ExecuteLua("print = function() end");
    toConsole = qvx7_MyOutputToConsole;
    for (auto _ : state) qvx7_OutputToConsole("-- ERROR: Could not open file  \\\"Data/x.lua\\\"\\n");
    toConsole = nullptr;
    qvx7_CloseLua();
}
BENCHMARK(BM_ConsoleOutput);

}  // namespace
