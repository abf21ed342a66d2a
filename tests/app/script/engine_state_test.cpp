// The two APIs inside the engine's own Lua state: present when core.lua runs, and the functions that
// run scripts in that state.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "app/script/lua_state.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_globals.h"

// Each test starts by filling routePath with the test data's script_api folder (ending in a slash)
// and then asserts that qvx7_InitLua returns 1. TearDown closes that state with qvx7_CloseLua.
struct EngineStateTest : ::testing::Test {
    void SetUp() override
    {
        snprintf(routePath, sizeof routePath, "%s/script_api/", getenv("QVX7_TEST_DATA"));
        ASSERT_EQ(qvx7_InitLua(), 1);
    }
    void TearDown() override { qvx7_CloseLua(); }

    // Eval wraps the expression in return tostring(...), so any result comes back as text; for
    // example, Eval("1+1") gives "2". A load or run error comes back as "error: " plus the
    // message. Either way the one pushed value is popped, which leaves the stack as it was.
    static std::string Eval(const char *expression)
    {
        lua_State *L = g_qvx7_LuaState;
        std::string chunk = std::string("return tostring(") + expression + ")";
        if (luaL_loadstring(L, chunk.c_str()) || lua_pcall(L, 0, 1, 0)) {
            std::string message = lua_tostring(L, -1);
            lua_pop(L, 1);
            return "error: " + message;
        }
        std::string value = lua_tostring(L, -1);
        lua_pop(L, 1);
        return value;
    }
};

TEST_F(EngineStateTest, BothApisArePresentWhenCoreLuaRuns)
{
    // The expected text is empty, so coreSawMissing must hold the string ''. A nil global would
    // come back as "nil".
    EXPECT_EQ(Eval("coreSawMissing"), "");
}

TEST_F(EngineStateTest, ScriptRunningFunctions)
{
    // The parentheses keep only the first result, so "nil" means loadScript returned no value at
    // all.
    EXPECT_EQ(Eval("(loadScript('Data/loaded.lua'))"), "nil");        // returns nothing
    // loadScript gives nil here, so the or falls through to loadedScriptRan. That counter reads 2
    // after this second run and 3 after the run below.
    EXPECT_EQ(Eval("(loadScript('Data:loaded.lua')) or loadedScriptRan"), "2");  // ':' is a separator
    // The call returns 1 for a chunk that ran, and the chunk has set answer, so 1 + 42 = 43.
    EXPECT_EQ(Eval("qvx7_ExecuteLua_s_i('answer = 42') + answer"), "43");
    // The error inside the chunk is caught and reported as 0; it never reaches Eval, which would
    // otherwise return "error: ...".
    EXPECT_EQ(Eval("qvx7_ExecuteLua_s_i('error(1)')"), "0");
    EXPECT_EQ(Eval("qvx7_ExecuteLuaScript_s_i(os.getenv('QVX7_TEST_DATA') .. '/script_api/Data/loaded.lua')"), "1");
    EXPECT_EQ(Eval("loadedScriptRan"), "3");
    EXPECT_EQ(Eval("qvx7_ExecuteLuaScript_s_i('Data/loaded.lua')"), "0");  // used as given, not found
}

TEST_F(EngineStateTest, DirToAngles)
{
    const struct { const char *call, *angles; } cases[] = {
        {"dirToAngles(0, 0, 1)", "0 0 0"},
        {"dirToAngles(1, 0, 0)", "0 90 0"},
        {"dirToAngles(-1, 0, 0)", "0 -90 0"},
        {"dirToAngles(0, 0, -1)", "0 180 0"},
        {"dirToAngles(0, 1, 0)", "-90 90 0"},
        {"dirToAngles()", "0 90 0"},
    };
    for (auto &c : cases) {
        // Adding 0 to each result makes %g print them as plain numbers, such as -90. A missing
        // result would make nil + 0 raise, and the case would fail with an error text.
        std::string expression = std::string("(function(x, y, z) return string.format('%g %g %g', x + 0, y + 0, z + 0) end)(") + c.call + ")";
        EXPECT_EQ(Eval(expression.c_str()), c.angles) << c.call;
    }
}
