// The game-script API frame and the editor commands: registration and never raising an error.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "app/script/script_api.h"
#include "support/lua_test_state.h"

// The entries of GameScriptApi are checked by index against this list, and each name must also be
// bound as a global C function once qvx7_LinkLuaAndC has run.
TEST(GameScriptApi, RegistersTheFiftyThreeFunctionsInOrder)
{
    const char *names[] = {
        "loadScript", "loadFont", "loadLevel", "saveLevel", "saveMesh", "saveTexture", "lineCollision",
        "drawLine", "drawVertex", "make", "delete", "newtonPass", "get", "passed", "time", "key", "input",
        "ascii", "click", "quit", "beep", "loadMesh", "dirToAngles", "getMaterialInfo", "setMaterialInfo",
        "getPathInfo", "setPathInfo", "getCameraInfo", "setCameraInfo", "getObjectInfo", "setObjectInfo",
        "getBoneInfo", "setBoneInfo", "getLightInfo", "setLightInfo", "getGroupInfo", "setGroupInfo",
        "getParticleInfo", "setParticleInfo", "getParticle_emitterInfo", "setParticle_emitterInfo",
        "getSound_emitterInfo", "setSound_emitterInfo", "getSceneInfo", "setSceneInfo", "getText_boxInfo",
        "setText_boxInfo", "drawToTexture", "loadTexture", "loadSound", "render", "pause", "parseFluid"};
    // Checked at compile time: a function added to kGameScriptFunctions without its name here
    // stops the build.
    static_assert(sizeof names / sizeof names[0] == kGameScriptFunctions, "53 names");
    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    for (int k = 0; k < kGameScriptFunctions; k++) {
        EXPECT_STREQ(GameScriptApi[k].name, names[k]);
        lua_getglobal(lua.L, names[k]);
        EXPECT_TRUE(lua_iscfunction(lua.L, -1)) << names[k];
        // Popping each looked-up global keeps the stack balanced across the 53 lookups.
        lua_pop(lua.L, 1);
    }
}

// Every script function and every registered command, called with nothing, with wrong types and with
// stale or foreign handles, returns without a Lua error. Runs in a scratch folder because the file
// commands create what they are given.
TEST(GameScriptApi, NoFunctionRaisesAnErrorOnBadArguments)
{
    // mkdtemp rewrites the XXXXXX in place, which is why the template is a writable array.
    char folder[] = "/tmp/qvx7_api_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char previous[4096];
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(folder), 0);

    LuaTestState lua;
    qvx7_LinkLuaAndC(lua.L);
    qvx7_LinkLuaEditorFunctions(lua.L);
    std::string calls;
    auto callAll = [&](const char *name) {
        calls += std::string("f = ") + name + "\n"
            "f() f(nil) f({}, {}, {}) f(true, false) f('x', 'y', 'z') f(1e300, -1e300, 0/0, 1/0)\n"
            "f(io.stdout, io.stdout) f(coroutine.create(function() end)) f(2.9, '4', 0, '') f(-1, -1, -1, -1)\n";
    };
    for (const GameScriptFunction &entry : GameScriptApi)
        if (entry.function != l_notBuiltYet && std::string(entry.name) != "quit")
            callAll(entry.name);
    // Commands without a wrapper are never registered as globals, so calling one would fail as a
    // call of nil. qvx7_Exit is also left out.
    for (const EditorCommand &command : LuaEditorBinding)
        if (command.wrapper && std::string(command.name) != "qvx7_Exit")
            callAll(command.name);
    EXPECT_EQ(lua.run(calls), "");

    // The test returns to the previous folder before rm -rf removes the scratch one. The single
    // quotes guard the path handed to the shell.
    ASSERT_EQ(chdir(previous), 0);
    std::string remove = std::string("rm -rf '") + folder + "'";
    EXPECT_EQ(system(remove.c_str()), 0);
}
