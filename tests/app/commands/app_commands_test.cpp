// Editor commands of the application, called through their Lua wrappers.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/commands/command_table.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/shell/mouse.h"
#include "runtime/shell/shell_globals.h"
#include "support/lua_test_state.h"

// Each test gets its own Lua state with the editor functions linked in, so commands are called as
// script text; the globals the tests set are not restored here.
struct AppCommandsTest : ::testing::Test {
    LuaTestState lua;
    void SetUp() override { qvx7_LinkLuaEditorFunctions(lua.L); }
};

TEST_F(AppCommandsTest, ModeAndFlagCommands)
{
    // The second check shows the getter hands back a Lua number, not a string.
    editMode = 4;
    EXPECT_EQ(lua.eval("qvx7_GetMode__i()"), "4");
    EXPECT_EQ(lua.eval("type(qvx7_GetMode__i())"), "\"number\"");

    // As expected here, an argument of 0 turns the mouse view on and a missing argument turns it
    // off, in both flags.
    EXPECT_EQ(lua.run("qvx7_SetMouseView_b(0)"), "");
    EXPECT_EQ(gGameMouseView, 1);
    EXPECT_EQ(doMouseView, 1);
    EXPECT_EQ(lua.run("qvx7_SetMouseView_b()"), "");
    EXPECT_EQ(gGameMouseView, 0);
    EXPECT_EQ(doMouseView, 0);

    // An empty string is true in Lua (only nil and false are not), so focus goes on.
    EXPECT_EQ(lua.run("qvx7_TellFocus_b('')"), "");
    EXPECT_EQ(gDoingKeyboardFocus, 1);
    EXPECT_EQ(lua.run("qvx7_TellFocus_b(false)"), "");
    EXPECT_EQ(gDoingKeyboardFocus, 0);

    // The float 10.9 is cut to 10 and the string '20' is converted to 20.
    EXPECT_EQ(lua.run("qvx7_FoolMousePosition_2i(10.9, '20')"), "");
    EXPECT_EQ(gMouseLoc.h, 10);
    EXPECT_EQ(gMouseLoc.v, 20);
}

TEST_F(AppCommandsTest, BoundsAndClockResults)
{
    // The window bounds come back as the rect's first two and last two members each swapped: {20,
    // 10, 500, 650} gives 10,20,650,500.
    screenRect = {20, 10, 500, 650};
    fullscreenRect = {0, 0, 1024, 1280};
    EXPECT_EQ(lua.eval("qvx7_GetWindowBounds__4i()"), "10,20,650,500");
    EXPECT_EQ(lua.eval("qvx7_GetScreenBounds__2i()"), "1280,1024");

    // Times are in milliseconds: a step of 500 gives 0.5 seconds, an uptime of 1500 gives 1.5.
    gCurrentTime = 1500;
    gOldTime = 1000;
    EXPECT_EQ(lua.eval("qvx7_GetElapsedSeconds__f()"), "0.5");
    EXPECT_EQ(lua.eval("qvx7_GetUptime__f()"), "1.5");
    gCurrentTime = 0;
    gOldTime = 1000;  // a clock that wrapped gives a negative step, not a huge one
    EXPECT_EQ(lua.eval("qvx7_GetElapsedSeconds__f()"), "-1");
    EXPECT_EQ(lua.eval("qvx7_GetLuaOutput__s()"), "\"\"");
}

TEST_F(AppCommandsTest, FileCommands)
{
    char folder[] = "/tmp/qvx7_files_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder;
    std::ofstream(dir + "/kept.txt") << "contents";

    // A file that already exists is writable, and the check leaves its contents unchanged.
    EXPECT_EQ(lua.eval("qvx7_IsFileWritable_s_b('" + dir + "/kept.txt')"), "true");
    std::stringstream kept;
    kept << std::ifstream(dir + "/kept.txt").rdbuf();
    EXPECT_EQ(kept.str(), "contents");

    // A missing file in an existing folder is created empty; a missing folder or no argument gives
    // false.
    EXPECT_EQ(lua.eval("qvx7_IsFileWritable_s_b('" + dir + "/new.txt')"), "true");
    struct stat info;
    ASSERT_EQ(stat((dir + "/new.txt").c_str(), &info), 0);  // created empty
    EXPECT_EQ(info.st_size, 0);
    EXPECT_EQ(lua.eval("qvx7_IsFileWritable_s_b('" + dir + "/no/such/file')"), "false");
    EXPECT_EQ(lua.eval("qvx7_IsFileWritable_s_b()"), "false");

    // Creating the same folder twice gives no error.
    EXPECT_EQ(lua.run("qvx7_CreateDirectory_s('" + dir + "/sub') qvx7_CreateDirectory_s('" + dir + "/sub')"), "");
    ASSERT_EQ(stat((dir + "/sub").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The lambda reads the umask by setting it and putting it back, so the expected mode is 0775
    // minus the umask bits.
    EXPECT_EQ(info.st_mode & 0777, 0775u & ~[] { mode_t m = umask(0); umask(m); return m; }());

    EXPECT_EQ(system(("rm -rf '" + dir + "'").c_str()), 0);
}
