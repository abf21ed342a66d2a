// The typed variable store: install, conversions by type, bounded text and object lists.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/text_game_variables.h"

#include "runtime/app_globals.h"

class GameVariables : public ::testing::Test {
protected:
    // The global list is cleared after every test, so a name installed in one test cannot make a
    // later install return an old record.
    void TearDown() override { qvx7_ClearGameVariables(&gGameVariables.next); }
};

TEST_F(GameVariables, InstallKeepsTheFirstRecordOfAName)
{
    // With no storage passed and the owning flag set, the record holds storage of its own, which
    // its owned field reports as 1.
    GameVariable *a = qvx7_InstallVariablePointer("score", nullptr, true, kVarInt);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->owned, 1);
    // A second install of a name returns the first record unchanged, even when it asks for another
    // type.
    EXPECT_EQ(qvx7_InstallVariablePointer("score", nullptr, true, kVarText), a);
    GameVariable *b = qvx7_InstallVariablePointer(std::string(100, 'n').c_str(), nullptr, true, kVarText);
    // A 100-character name is kept as 67 characters, and the new record is linked after the first.
    EXPECT_EQ(std::strlen(b->name), 67u);
    EXPECT_EQ(a->next, b);  // appended at the end
    EXPECT_EQ(qvx7_GetVarEntry("score"), a);
    EXPECT_EQ(qvx7_GetVarEntry("missing"), nullptr);
}

TEST_F(GameVariables, ValuesConvertByType)
{
    for (const char *n : {"t", "i", "f", "b"})
        qvx7_InstallVariablePointer(n, nullptr, true, kVarText);
    qvx7_SetString("t", "  42.75xyz");
    qvx7_SetInt("i", -7);
    qvx7_SetFloat("f", -2.9f);
    qvx7_SetBoolean("b", true);

    // All four are text variables, yet the getters convert: "  42.75xyz" reads as 42 and 42.75
    // from its leading number but as false; -2.9 becomes -2 as an int (cut toward zero) and
    // "-2.900000" as text with six decimals; true reads as 1 and "true".
    struct { const char *name; int32_t i; float f; bool b; const char *s; } cases[] = {
        {"t", 42, 42.75f, false, "  42.75xyz"},
        {"i", -7, -7.0f, true, "-7"},
        {"f", -2, -2.9f, true, "-2.900000"},
        {"b", 1, 1.0f, true, "true"},
        {"missing", 0, 0.0f, false, ""},
    };
    // A name with no record gives zero, false and empty text from every getter.
    for (auto &c : cases) {
        EXPECT_EQ(qvx7_GetInt(c.name), c.i) << c.name;
        EXPECT_FLOAT_EQ(qvx7_GetFloat(c.name), c.f) << c.name;
        EXPECT_EQ(qvx7_GetBoolean(c.name), c.b) << c.name;
        EXPECT_STREQ(qvx7_GetString(c.name), c.s) << c.name;
    }
    qvx7_SetString("t", "true");
    EXPECT_TRUE(qvx7_GetBoolean("t"));
    EXPECT_EQ(qvx7_GetInt("t"), 0);  // no leading number
    qvx7_SetInt("missing", 5);       // no record: nothing happens
    EXPECT_EQ(qvx7_GetVarEntry("missing"), nullptr);
}

TEST_F(GameVariables, TextStaysInsideItsStorage)
{
    qvx7_InstallVariablePointer("owned", nullptr, true, kVarText);
    // The caller's buffer is 8 bytes longer than a slot and filled with '#', so any write past
    // kVariableStorageSize would show.
    char given[kVariableStorageSize + 8];
    std::memset(given, '#', sizeof given);
    qvx7_InstallVariablePointer("given", given, false, kVarText);
    std::string longText(200, 'x');
    qvx7_SetString("owned", longText.c_str());
    qvx7_SetString("given", longText.c_str());
    // 200 characters are written, but both the owned and the caller's storage keep 31 of them.
    EXPECT_EQ(std::strlen(qvx7_GetString("owned")), 31u);
    EXPECT_EQ(std::strlen(given), 31u);
    EXPECT_EQ(given[kVariableStorageSize], '#');  // nothing written past the slot
}

TEST_F(GameVariables, ObjectListsAreSeparate)
{
    GameVariable *objectVars = nullptr;
    int32_t health = 90;
    // A new record returns the type it was installed with; the repeat of "health" below returns 1
    // and leaves the first record, its pointer to the caller's health included.
    EXPECT_EQ(qvx7_InstallHumanVariablePointer(&objectVars, "health", &health, false, kVarFloat), kVarFloat);
    ASSERT_NE(objectVars, nullptr);  // the first record heads the list
    EXPECT_EQ(qvx7_InstallHumanVariablePointer(&objectVars, "health", nullptr, true, kVarInt), 1);
    EXPECT_EQ(qvx7_InstallHumanVariablePointer(&objectVars, "armour", nullptr, true, kVarText), kVarText);
    // The second name is linked after the head, as in the global list.
    EXPECT_EQ(objectVars->next, qvx7_GetHumanVarEntry(objectVars, "armour"));
    EXPECT_EQ(qvx7_GetHumanVarEntry(objectVars, "health")->value, &health);
    EXPECT_EQ(qvx7_GetVarEntry("health"), nullptr);  // not in the global list
    qvx7_ClearGameVariables(&objectVars);
    // Clearing frees the list through its head pointer and sets that pointer to null.
    EXPECT_EQ(objectVars, nullptr);
}
