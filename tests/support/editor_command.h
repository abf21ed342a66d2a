// Running an editor command as a script does: through its Lua binding, which raises the change flag
// that the command's row names.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "support/lua_test_state.h"

inline void RunEditorCommand(const std::string &call)
{
    LuaTestState lua;
    qvx7_LinkLuaEditorFunctions(lua.L);
    EXPECT_EQ(lua.run(call), "") << call;
}
