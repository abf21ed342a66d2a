// Shared fixture of the Lua tests: a temporary application folder, a built state and a
// console that records what the engine printed.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/script/lua_state.h"
#include "runtime/app_globals.h"
#include "runtime/lua/lua_globals.h"

class LuaStateTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a file below the temporary application folder; returns its full path.
    std::string writeFile(const std::string &relative, const std::string &contents);

    // Builds the state (core.lua from the folder) with the console recording into `console`.
    void buildState();

    // Runs Lua code that must not fail; returns its first result as text ("" for none).
    std::string eval(const std::string &code);

    std::string folder;

public:
    static inline std::vector<std::string> console;   // what the engine printed, in order
};

inline void recordConsole(const char *text)
{
    LuaStateTest::console.emplace_back(text);
}

inline void LuaStateTest::SetUp()
{
    char pattern[] = "/tmp/qvx-lua-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = std::string(pattern) + "/";
    snprintf(routePath, sizeof routePath, "%s", folder.c_str());
    console.clear();
    toConsole = recordConsole;
}

inline void LuaStateTest::TearDown()
{
    qvx7_CloseLua();
    toConsole = nullptr;
    toDialog = nullptr;
    routePath[0] = '\0';
    std::filesystem::remove_all(folder);
}

inline std::string LuaStateTest::writeFile(const std::string &relative, const std::string &contents)
{
    std::string path = folder + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << contents;
    return path;
}

inline void LuaStateTest::buildState()
{
    qvx7_InitLua();
    ASSERT_NE(g_qvx7_LuaState, nullptr);
}

inline std::string LuaStateTest::eval(const std::string &code)
{
    lua_State *L = g_qvx7_LuaState;
    int top = lua_gettop(L);
    if (luaL_loadbuffer(L, code.data(), code.size(), "test") || lua_pcall(L, 0, 1, 0)) {
        std::string message = lua_tostring(L, -1) ? lua_tostring(L, -1) : "(no message)";
        lua_settop(L, top);
        ADD_FAILURE() << "Lua failed: " << message << "\n  in: " << code;
        return "";
    }
    const char *result = lua_tostring(L, -1);
    std::string text = result ? result : "";
    lua_settop(L, top);
    return text;
}
