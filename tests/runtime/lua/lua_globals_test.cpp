// The Lua host's reset: it closes the state and disposes of every script record.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "runtime/lua/lua_globals.h"

TEST(LuaGlobals, TheResetClosesTheStateAndDisposesOfTheScriptRecords)
{
    g_qvx7_LuaState = luaL_newstate();
    ASSERT_NE(g_qvx7_LuaState, nullptr);
    for (int i = 0; i < 2; i++) {
        QvxScript *script = static_cast<QvxScript *>(calloc(1, sizeof(QvxScript)));
        script->text = strdup("print(1)");
        script->chunks = static_cast<QvxCompiledChunk *>(calloc(1, sizeof(QvxCompiledChunk)));
        script->numChunks = 1;
        script->next = baseScript.next;
        baseScript.next = script;
    }

    qvx7_ResetLuaGlobals();  // under the leak checker, anything not freed fails the program

    EXPECT_EQ(g_qvx7_LuaState, nullptr);
    EXPECT_EQ(baseScript.next, nullptr);
    qvx7_ResetLuaGlobals();  // nothing left to close
    EXPECT_EQ(g_qvx7_LuaState, nullptr);
}
