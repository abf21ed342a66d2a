// Building the Lua state, running script files and texts, and the console and dialog output.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lua_fixture.h"
#include "runtime/lua/lua_exec.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/lua/lua_output.h"

namespace {

using LuaExec = LuaStateTest;

TEST_F(LuaExec, BuildRunsCoreScriptAfterTheLibrariesAndRebuildForgetsScriptGlobals)
{
    // The core script records whether the tovraLua and gzip tables already exist when it runs, so
    // "true" shows it runs after the libraries are opened.
    writeFile("Data/Scripts/core.lua", "coreSawKit = type(tovraLua) == 'table' and type(gzip) == 'table'\n");
    buildState();
    EXPECT_EQ(eval("return tostring(coreSawKit)"), "true");
    ASSERT_EQ(qvx7_ExecuteLua("function game_idle() end"), 1);

    // After the rebuild, game_idle, which only ExecuteLua defined, is gone, while coreSawKit is
    // true again because the core script runs in the new state.
    qvx7_RebuildLuaState();
    ASSERT_NE(g_qvx7_LuaState, nullptr);
    EXPECT_EQ(eval("return type(game_idle)"), "nil");
    EXPECT_EQ(eval("return tostring(coreSawKit)"), "true");
}

TEST_F(LuaExec, MissingCoreScriptIsReportedAndTheStateStands)
{
    buildState();
    ASSERT_EQ(console.size(), 1u);
    // The state is still built and keeps the standard libraries; the message has two spaces before
    // the quoted path.
    EXPECT_EQ(console[0], "-- ERROR: Could not open file  \"" + folder + "Data/Scripts/core.lua\"");
    EXPECT_EQ(eval("return type(string.format)"), "function");
}

TEST_F(LuaExec, ScriptFileResultsAndErrors)
{
    buildState();
    console.clear();
    std::string syntax = writeFile("syntax.lua", "x = = 1");
    std::string runtime = writeFile("runtime.lua", "before = 1\nerror('boom')\nafter = 1\n");
    // The script holds a NUL byte: only "cut = 1" runs, and the broken "cut = 2 +" after it is
    // never parsed.
    const char nulText[] = "cut = 1\0cut = 2 +";
    std::string withNul = writeFile("nul.lua", std::string(nulText, sizeof nulText - 1));

    // The result is 1 whenever the file could be opened, even when its chunk fails, and 0 only
    // when it cannot be opened, a folder included.
    EXPECT_EQ(qvx7_ExecuteLuaScript(syntax.c_str()), 1);
    EXPECT_EQ(qvx7_ExecuteLuaScript(runtime.c_str()), 1);
    EXPECT_EQ(qvx7_ExecuteLuaScript(withNul.c_str()), 1);
    EXPECT_EQ(qvx7_ExecuteLuaScript((folder + "missing.lua").c_str()), 0);
    EXPECT_EQ(qvx7_ExecuteLuaScript(folder.c_str()), 0);     // a folder is no script

    // There are four lines for the syntax error, the runtime error and the two open failures; the
    // NUL script adds none.
    ASSERT_EQ(console.size(), 4u);
    EXPECT_EQ(console[0].rfind("[string \"line\"]:1:", 0), 0u) << console[0];
    EXPECT_EQ(console[1], "[string \"line\"]:2: boom");
    EXPECT_EQ(console[2], "-- ERROR: Could not open file  \"" + folder + "missing.lua\"");
    EXPECT_EQ(console[3], "-- ERROR: Could not open file  \"" + folder + "\"");
    // The runtime error stops the script after `before` is set, so `after` stays nil.
    EXPECT_EQ(eval("return before .. ',' .. tostring(after) .. ',' .. cut"), "1,nil,1");
}

TEST_F(LuaExec, ScriptTextsReportSuccessOrFailure)
{
    buildState();
    console.clear();
    EXPECT_EQ(qvx7_ExecuteLua("ok = 1"), 1);
    // A failing text returns 0; an error value that is not a string is reported with a fixed
    // message.
    EXPECT_EQ(qvx7_ExecuteLua("error({})"), 0);
    EXPECT_EQ(qvx7_ExecuteLua("local t = nil; t.x = 1"), 0);
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], "(error object is not a string)");
    EXPECT_NE(console[1].find("attempt to index"), std::string::npos);
    // Even after the errors, nothing is left on the Lua stack.
    EXPECT_EQ(lua_gettop(g_qvx7_LuaState), 0);
}

TEST_F(LuaExec, ErrorMessagesAreDecodedOnACopy)
{
    buildState();
    console.clear();
    // In Lua the message is a, backslash, t, b; the console line is the escape-decoded copy with a
    // real tab.
    EXPECT_EQ(qvx7_ExecuteLua("msg = 'a\\\\tb'; error(msg, 0)"), 0);
    ASSERT_EQ(console.size(), 1u);
    EXPECT_EQ(console[0], "a\tb");
    EXPECT_EQ(eval("return msg"), "a\\tb");   // the state's string is untouched
}

TEST_F(LuaExec, ConsoleSinkCallsPrintAndSurvivesItsErrors)
{
    buildState();
    eval("printed = {}; print = function(s) printed[#printed + 1] = s end");
    // Console output is routed to whatever the script's global print is.
    qvx7_MyOutputToConsole("hello");
    EXPECT_EQ(eval("return printed[1]"), "hello");

    // A print that raises an error, and then no print at all, still leave the stack empty, and no
    // error escapes to the caller.
    eval("print = function() error('broken print') end");
    qvx7_MyOutputToConsole("lost");
    eval("print = nil");
    qvx7_MyOutputToConsole("lost too");
    EXPECT_EQ(lua_gettop(g_qvx7_LuaState), 0);

    // Once the state is closed, console output is dropped.
    qvx7_CloseLua();
    qvx7_MyOutputToConsole("dropped without a state");
}

TEST_F(LuaExec, OutputGoesThroughTheInstalledSinksOnly)
{
    static std::vector<std::string> dialogs;
    dialogs.clear();
    toDialog = [](const char *text) { dialogs.emplace_back(text); };
    // Dialog text is escape-decoded before it reaches the sink; with a null toDialog or toConsole,
    // nothing is called.
    qvx7_OutputToDialog("two\\nlines");
    toDialog = nullptr;
    qvx7_OutputToDialog("nobody listens");
    toConsole = nullptr;
    qvx7_OutputToConsole("nobody listens");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], "two\nlines");
}

TEST_F(LuaExec, QuotedObjectMessagesAreCutAt1023Characters)
{
    // The object name is inserted as text, not used as a format, so "%s%n" appears as written.
    qvx7_MessageAboutQuotedObject("Missing", "%s%n");
    qvx7_MessageAboutQuotedObject("Long", std::string(2000, 'x').c_str());
    ASSERT_EQ(console.size(), 2u);
    EXPECT_EQ(console[0], "Missing \"%s%n\"");
    EXPECT_EQ(console[1].size(), 1023u);
    EXPECT_EQ(console[1].substr(0, 7), "Long \"x");
}

}  // namespace
