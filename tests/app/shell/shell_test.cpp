// Start-up and shell logic without a window: the start-script rules, the wheel, the centre point
// and small conversions.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

#include "app/script/lua_state.h"
#include "app/shell/shell_handlers.h"
#include "app/startup/startup.h"
#include "runtime/app_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell.h"
#include "runtime/shell/shell_globals.h"

TEST(StartScript, ChosenByNameRules)
{
    std::string longName = std::string(1020, 'x') + ".lua";     // 1024 bytes: does not fit
    struct { const char *arg; const char *chosen; } cases[] = {
        {"a.lua", "a.lua"}, {"level.qvx7", "level.qvx7"}, {"dir/game.lua", "dir/game.lua"},
        {"a.LUA", ""}, {".lua", ""}, {"x.qvx", ""}, {"a.lua.txt", ""}, {".qvx7", ".qvx7"},
        {longName.c_str(), ""},
    };
    for (const auto &c : cases) {
        char *argv[] = {(char *)"quorvex", (char *)c.arg, nullptr};
        strcpy(gameScript, "stale");
        qvx7_ChooseStartScript(2, argv);
        EXPECT_STREQ(gameScript, c.chosen) << c.arg;
    }
    char *argv[] = {(char *)"quorvex", nullptr};
    qvx7_ChooseStartScript(1, argv);
    EXPECT_STREQ(gameScript, "");
}

TEST(ShellHandlers, WheelAddsUpTheNegatedDeltaPerAxis)
{
    gMouseWheelDeltaX = gMouseWheelDeltaY = 0;
    EXPECT_EQ(HandleMouseWheel(1, 2.0f), kShellNotHandled);
    EXPECT_EQ(gMouseWheelDeltaY, -2.0f);
    EXPECT_EQ(HandleMouseWheel(0, -1.0f), kShellNotHandled);
    EXPECT_EQ(gMouseWheelDeltaX, 1.0f);
    HandleMouseWheel(1, 1.0f);      // a second movement in the pass adds to the first, never replaces it
    EXPECT_EQ(gMouseWheelDeltaY, -3.0f);
    gMouseWheelDeltaX = gMouseWheelDeltaY = 0;
}

TEST(ShellHandlers, UnknownMenuCommandsAreNotHandled)
{
    editMode = kEditGame;
    EXPECT_EQ(MenuPick(qvx7_FourCC("zzzz")), kShellNotHandled);
    EXPECT_EQ(MenuPick(0), kShellNotHandled);
}

// The menu's pause item pauses only the running game: a paused editor would drop every key, a save
// among them. Resuming works in every mode. In the running editor the pick waits for the pass.
TEST(ShellHandlers, MenuPauseAppliesToTheRunningGameAndAlwaysResumes)
{
    struct { int32_t mode; uint8_t running; bool waits; uint8_t runningAfter; } cases[] = {
        {kEditGame, 1, false, 0}, {kEditGame, 0, false, 1},
        {kEditLevel, 1, true, 1}, {kEditLevel, 0, false, 1},
        {kEditModel, 1, true, 1}, {kEditModel, 0, false, 1},
    };
    for (const auto &c : cases) {
        editMode = c.mode;
        gDoIdle = c.running;
        EXPECT_EQ(MenuPick(qvx7_FourCC("paus")), kShellHandled);
        EXPECT_EQ(gWaitingMenuCommands.size(), c.waits ? 1u : 0u) << "mode " << c.mode << ", running " << int(c.running);
        qvx7_ActWaitingMenuCommands();
        EXPECT_EQ(gDoIdle, c.runningAfter) << "mode " << c.mode << ", running " << int(c.running);
    }
    editMode = kEditGame;
    gDoIdle = 1;
}

TEST(ShellHandlers, DrawableCentreUsesIntegerHalves)
{
    screenRect = QvxRect{105, 100, 605, 901};
    qvx7_SetDrawableCentre();
    EXPECT_EQ(startLoc.h, 500);     // (901 - 100) / 2 + 100
    EXPECT_EQ(startLoc.v, 355);
    EXPECT_EQ(moLoc[0], 500.0f);
    EXPECT_EQ(moLoc[1], 355.0f);
}

TEST(ShellHandlers, LengthPrefixedTextsAreCut)
{
    unsigned char p[256];
    CStrToPStr(p, "abc");
    EXPECT_EQ(p[0], 3);
    EXPECT_EQ(memcmp(p + 1, "abc", 3), 0);
    std::string longText(300, 'z');
    CStrToPStr(p, longText.c_str());
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(MakeFSSpecFromPath("/nonexistent/file", nullptr), -43);
    EXPECT_EQ(MakeFSSpecFromPath("/", nullptr), 0);
}

// Dropped documents run in order through dofile; a failing one is silent and the next still runs.
TEST(ShellHandlers, DroppedDocumentsRunInOrderPastAFailure)
{
    std::string dir = testing::TempDir(), bad = dir + "qvx_drop_bad.lua", good = dir + "qvx_drop_good.lua";
    FILE *f = fopen(bad.c_str(), "w");
    fputs("dropped = 'bad'\nerror('broken document')\n", f);
    fclose(f);
    f = fopen(good.c_str(), "w");
    fputs("dropped = dropped .. ',good'\n", f);
    fclose(f);
    lua_State *L = luaL_newstate();
    luaL_openlibs(L);
    g_qvx7_LuaState = L;
    const char *paths[] = {bad.c_str(), "/nonexistent/missing.lua", good.c_str()};
    EXPECT_EQ(OpenDocumentsAE(3, paths), kShellHandled);
    lua_getglobal(L, "dropped");
    EXPECT_STREQ(lua_tostring(L, -1), "bad,good");
    lua_pop(L, 1);
    EXPECT_EQ(lua_gettop(L), 0);
    g_qvx7_LuaState = nullptr;
    lua_close(L);
    unlink(bad.c_str());
    unlink(good.c_str());
}
