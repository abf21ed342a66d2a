// The layout table over XKB keymaps of several layouts, and the X key name table.
#include <gtest/gtest.h>
#include <X11/keysym.h>

#include "platform/keymap/keycodes.h"
#include "support/xkb_snapshot.h"

// Index 0 holds the value passed to the fill call and index 1 starts the name, while characters
// start at 129; 'a' (97), for example, is read from table[226], and the 385 entries are 129 plus
// 256.
static uint16_t CodeOf(const uint16_t table[385], int character)
{
    return table[129 + character];
}

TEST(LayoutTable, GivesThePlainestKeyThenTheLowestCode)
{
    const struct {
        const char *layout;
        int character;
        int code;  // 0xFFFF: no key types it
    } cases[] = {
        {"us", 'a', 0}, {"us", 'A', 0},       // the Shift level finds the same key
        {"us", '0', 29},                      // the main row's 0, not keypad 0 (82)
        {"us", '*', 67},                      // keypad * types it without Shift
        {"us", '!', 18},
        {"us", 1, 115}, {"us", 3, 76}, {"us", 4, 119}, {"us", 13, 36}, {"us", 27, 53},
        {"us", 127, 117}, {"us", 8, 51}, {"us", 9, 48},
        {"us", 10, 38},                       // Control-J: the J key
        {"us", 200, 0xFFFF},                  // characters above 127 are never typed
        {"de", 'z', 16}, {"de", 'y', 6}, {"de", 'Z', 16},
        {"fr", 'a', 12}, {"fr", 'q', 0}, {"fr", 'z', 13},
    };
    for (auto &c : cases) {
        KeymapSnapshot snapshot;
        ASSERT_TRUE(qvx7_TestSnapshotOfLayout(c.layout, &snapshot)) << c.layout;
        uint16_t table[385];
        // The 7 passed here is stored in table[0], which is checked below.
        qvx7_FillLayoutTable(&snapshot, 7, table);
        EXPECT_EQ(CodeOf(table, c.character), c.code) << c.layout << " character " << c.character;
        EXPECT_EQ(table[0], 7);
    }
}

TEST(LayoutTable, KeepsTheLayoutNameLengthPrefixed)
{
    KeymapSnapshot snapshot;
    ASSERT_TRUE(qvx7_TestSnapshotOfLayout("us", &snapshot));
    uint16_t table[385];
    qvx7_FillLayoutTable(&snapshot, 0, table);
    // The name bytes begin at table[1]: the first byte is the length, and the characters follow
    // it.
    const uint8_t *name = (const uint8_t *)&table[1];
    EXPECT_EQ(std::string((const char *)name + 1, name[0]), "English (US)");
}

TEST(LayoutTable, DeadKeysAndModifiersTypeNothing)
{
    // Dead keys, modifiers, keypad Home and Menu all give -1.
    for (uint32_t keysym : {XK_dead_acute, XK_dead_circumflex, XK_Shift_L, XK_KP_Home, XK_Menu})
        EXPECT_EQ(qvx7_CharacterOfKeysym(keysym), -1) << keysym;
}

TEST(XkbKeyNames, MapPhysicalKeysToKeyCodes)
{
    const struct {
        const char *name;
        int code;
        bool command;
    } cases[] = {
        {"TAB", 48, false}, {"LFSH", 56, false}, {"RTSH", 56, false}, {"LWIN", 55, false},
        {"RWIN", 55, false}, {"LCTL", 59, true}, {"RCTL", 59, true}, {"KP7", 89, false},
        {"KPEN", 76, false}, {"AC01", 0, false}, {"BKSL", 42, false}, {"AC12", 42, false},
        {"MENU", -1, false}, {"", -1, false},
    };
    // Both Shift keys share 56, both Windows keys 55 and both Control keys 59, and only the
    // Control keys are flagged as command too; both backslash names give 42, while unknown and
    // empty names give -1.
    for (auto &c : cases) {
        EXPECT_EQ(qvx7_KeyCodeOfXkbName(c.name), c.code) << c.name;
        EXPECT_EQ(qvx7_XkbNameIsCommandToo(c.name), c.command) << c.name;
    }
}
