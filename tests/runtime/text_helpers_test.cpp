// Text helpers: comparisons, in-place edits, flag texts and comma-separated items.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/text_helpers.h"

TEST(TextHelpers, EqualityWithAndWithoutCase)
{
    EXPECT_TRUE(qvx7_EqualString("Level", "Level"));
    EXPECT_FALSE(qvx7_EqualString("Level", "LEVEL"));
    EXPECT_FALSE(qvx7_EqualString("Level", "Level1"));
    // A null text on either side never compares equal, not even against another null.
    EXPECT_FALSE(qvx7_EqualString(nullptr, nullptr));
    EXPECT_FALSE(qvx7_EqualString("", nullptr));
    EXPECT_TRUE(qvx7_EqualString("", ""));

    // Case is ignored but length is not: a longer text on either side fails.
    EXPECT_TRUE(qvx7_EqualStringIgnoreCase("level", "LEVEL"));
    EXPECT_TRUE(qvx7_EqualStringIgnoreCase("level", "LeVeL"));
    EXPECT_FALSE(qvx7_EqualStringIgnoreCase("level", "LEVELS"));
    EXPECT_FALSE(qvx7_EqualStringIgnoreCase("levels", "LEVEL"));
    EXPECT_FALSE(qvx7_EqualStringIgnoreCase(nullptr, "a"));

    // LowerCase raises lower-case letters and leaves everything else.
    EXPECT_EQ(qvx7_LowerCase('a'), 'A');
    // Only 'a' to 'z' change; 'A' and '{', the character just after 'z', come back as they were.
    EXPECT_EQ(qvx7_LowerCase('z'), 'Z');
    EXPECT_EQ(qvx7_LowerCase('A'), 'A');
    EXPECT_EQ(qvx7_LowerCase('{'), '{');
}

TEST(TextHelpers, TagsAndCharacters)
{
    // IsTag asks whether the second text starts the first, with case; an empty tag starts any
    // text.
    EXPECT_TRUE(qvx7_IsTag("Material", "Mat"));
    EXPECT_TRUE(qvx7_IsTag("Material", "Material"));
    EXPECT_FALSE(qvx7_IsTag("Mat", "Material"));
    EXPECT_TRUE(qvx7_IsTag("anything", ""));
    EXPECT_FALSE(qvx7_IsTag("material", "Mat"));

    EXPECT_TRUE(qvx7_StringContains("a,b", ','));
    EXPECT_FALSE(qvx7_StringContains("ab", ','));
    EXPECT_FALSE(qvx7_StringContains("ab", '\0'));  // the terminator does not count
    EXPECT_TRUE(qvx7_IsCharInString("a:b", ':'));
}

TEST(TextHelpers, InPlaceEdits)
{
    char path[] = "Data:Levels:one/two";
    // Colons become slashes and slashes already there stay, so mixed separators end up uniform.
    qvx7_FixPathString(path);
    EXPECT_STREQ(path, "Data/Levels/one/two");

    char text[] = "a-b-c";
    // The result is the text's length, 5, not the number of replacements, 2.
    EXPECT_EQ(qvx7_ReplaceCharsInString(text, '-', '+'), 5);
    EXPECT_STREQ(text, "a+b+c");

    char cut[] = "abcdef";
    // The result is the length left: 6 minus 2 gives 4; asking for 10 from those 4 empties the
    // text and gives 0.
    EXPECT_EQ(qvx7_DeleteCharsAtStartOfString(cut, 2), 4);
    EXPECT_STREQ(cut, "cdef");
    EXPECT_EQ(qvx7_DeleteCharsAtStartOfString(cut, 10), 0);  // never past the text
    EXPECT_STREQ(cut, "");

    char kill[] = "xyz";
    // The text is emptied in place and the same pointer is returned.
    EXPECT_EQ(qvx7_KillString(kill), kill);
    EXPECT_STREQ(kill, "");
}

TEST(TextHelpers, FlagTexts)
{
    EXPECT_STREQ(qvx7_BooleanToString(true), "true");
    EXPECT_STREQ(qvx7_BooleanToString(false), "false");
    // Only the exact lower-case "true" reads as true: capitals, a trailing blank, "1" and null all
    // read as false.
    EXPECT_TRUE(qvx7_StringToBoolean("true"));
    for (const char *no : {"True", "true ", "1", "", "false"})
        EXPECT_FALSE(qvx7_StringToBoolean(no)) << no;
    EXPECT_FALSE(qvx7_StringToBoolean(nullptr));
}

TEST(TextHelpers, ExtractItemFromCommaText)
{
    // Items count from 1; n past the last gives the last item and n of 0 or below gives the first;
    // an empty item between commas or after a trailing comma comes back empty, and blanks around
    // an item are kept.
    struct { const char *text; int n; const char *item; } cases[] = {
        {"1,2,3", 1, "1"}, {"1,2,3", 2, "2"}, {"1,2,3", 3, "3"}, {"1,2,3", 4, "3"},
        {"a,,b", 2, ""},   {"a,,b", 3, "b"},  {"", 1, ""},       {"", 3, ""},
        {"solo", 2, "solo"}, {" x , y", 2, " y"}, {"1,2,3", 0, "1"}, {"1,2,3", -5, "1"},
        {"a,b,", 3, ""},
    };
    for (auto &c : cases) {
        // Every result, even for null text, is a fresh allocation that the caller frees with free.
        char *item = qvx7_ExtractItemFromString(c.text, c.n);
        ASSERT_NE(item, nullptr);
        EXPECT_STREQ(item, c.item) << '"' << c.text << "\" n=" << c.n;
        std::free(item);
    }
    char *item = qvx7_ExtractItemFromString(nullptr, 1);
    EXPECT_STREQ(item, "");
    std::free(item);
}
