// key, input and the key-number queries over a US layout table and hand-set key snapshots.
#include <gtest/gtest.h>

#include "app/script/script_api.h"
#include "runtime/shell/keyboard.h"
#include "runtime/shell/shell_globals.h"
#include "support/key_snapshot.h"
#include "support/lua_test_state.h"
#include "support/xkb_snapshot.h"

struct KeyQueryTest : ::testing::Test {
    LuaTestState lua;

    void SetUp() override
    {
        KeymapSnapshot snapshot;
        ASSERT_TRUE(qvx7_TestSnapshotOfLayout("us", &snapshot));
        qvx7_FillLayoutTable(&snapshot, 0, ttable);
        qvx7_LinkLuaAndC(lua.L);
    }
};

enum { A = 0, D = 2, One = 18, Shift = 56, Caps = 57, Command = 55, Control = 59, Keypad7 = 89, Return = 36 };

TEST_F(KeyQueryTest, KeyFollowsTheSnapshots)
{
    const struct {
        std::initializer_list<int> now, before;
        const char *call;
        const char *result;
    } cases[] = {
        {{A}, {}, "key(97)", "true"},
        {{A, Shift}, {}, "key(97)", "true"},
        {{A}, {}, "key(65)", "true"},            // upper case A: the Shift table gives the A key
        {{A}, {}, "key('a')", "true"},
        {{A}, {}, "key(97.9)", "true"},
        {{A}, {}, "key(353)", "false"},          // keypad 7, not the character 34
        {{Keypad7}, {}, "key(353)", "true"},
        {{Keypad7}, {}, "key(34)", "false"},
        {{115}, {}, "key(257)", "true"},         // 257 is character 1, typed by Home
        {{}, {}, "key(257) == key(1)", "true"},
        {{D}, {}, "key(329)", "true"},           // "the D key"
        {{Control}, {}, "key(462)", "false"},
        {{Control, Command}, {}, "key(462)", "true"},
        {{Command}, {}, "key(342) and key(343)", "true"},
        {{A}, {}, "key(97, 'n')", "true"},       // pressed in this pass
        {{A}, {A}, "key(97, 'now')", "false"},
        {{}, {A}, "key(97, 'o')", "true"},       // released in this pass
        {{A}, {A}, "key(97, 'off')", "false"},
        {{A}, {}, "key(97, 'x')", "true"},
        {{A}, {}, "key(300)", "false"},          // a special key number without a key
        {{A}, {}, "key(463)", "false"},
        {{A}, {}, "key(-1)", "false"},
        {{A}, {}, "key(1e300)", "false"},
        {{A}, {}, "key(-1/0)", "false"},
        {{A}, {}, "key(0/0)", "false"},
        {{A}, {}, "key()", "false"},
        {{A}, {}, "key({})", "false"},
        {{A}, {}, "key(200)", "false"},          // 128 to 255 are never down
    };
    for (auto &c : cases) {
        qvx7_TestKeySnapshot(c.now, c.before);
        EXPECT_EQ(lua.eval(c.call), c.result) << c.call;
    }
}

TEST_F(KeyQueryTest, InputReportsTheLastKeyPressedInThePass)
{
    const struct {
        std::initializer_list<int> now, before;
        const char *call;
        const char *result;
    } cases[] = {
        {{}, {}, "input()", "nil"},
        {{A}, {A}, "input()", "nil"},                          // held, not pressed
        {{A}, {}, "input()", "\"a\",97,\"a\""},
        {{A, Shift}, {Shift}, "input(true)", "\"A\",65,\"A\""},
        {{A, Caps}, {Caps}, "input(true)", "\"A\",65,\"A\""},
        {{One, Shift}, {Shift}, "input(true)", "\"!\",33,\"!\""},
        {{One, Caps}, {Caps}, "input(true)", "\"1\",49,\"1\""},  // Caps Lock leaves digits
        {{One, Shift}, {Shift}, "input()", "\"1\",49,\"1\""},
        {{One, Shift}, {}, "input()", "\"\\\n\",310,\"Shift\""}, // Shift pressed too: the later number
        {{Return}, {}, "input()", "\"\t\",309,\"Return\""},       // the character with code 9
        {{Keypad7}, {}, "input(true)", "\"5\",353,\"Numpad 7\""},
    };
    for (auto &c : cases) {
        qvx7_TestKeySnapshot(c.now, c.before);
        EXPECT_EQ(lua.eval(c.call), c.result) << c.call;
    }
}

TEST_F(KeyQueryTest, AsciiTakesTheCodeModulo256)
{
    EXPECT_EQ(lua.eval("ascii(65)"), "\"A\"");
    EXPECT_EQ(lua.eval("ascii(65.7)"), "\"A\"");
    EXPECT_EQ(lua.eval("ascii(321)"), "\"A\"");
    EXPECT_EQ(lua.eval("ascii(0)"), "\"\"");
    EXPECT_EQ(lua.eval("ascii()"), "\"\"");
    EXPECT_EQ(lua.eval("#ascii(-1)"), "1");
}
