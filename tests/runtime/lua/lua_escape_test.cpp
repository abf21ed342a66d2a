// Decoding of escape sequences in console and dialog texts.
#include <string>

#include <gtest/gtest.h>

#include "runtime/lua/lua_escape.h"

namespace {

struct EscapeCase {
    const char *text;
    std::string decoded;   // up to the first NUL of the result
};

TEST(EscapeDecoder, DecodesEachKindOfEscape)
{
    const EscapeCase cases[] = {
        {"plain text", "plain text"},
        {"one\\ntwo", "one\ntwo"},
        {"\\\"q\\\"", "\"q\""},
        {"\\a\\r\\t\\v", "\a\r\t\v"},
        {"\\101", "A"},                     // octal
        {"\\x41", "A"},                     // hexadecimal
        {"\\1012", "A2"},                   // at most three octal digits
        {"\\08", ""},                       // a decoded byte 0 ends the text
        {"\\777", "\xff"},                  // octal value modulo 256
        {"\\x141z", "Az"},                  // any number of hex digits, modulo 256
        {"\\xg", "\\g"},                    // x without a hex digit: dropped, backslash kept
        {"100\\%", "100\\"},                // unknown escape: the backslash stays
        {"a\\\\nb", "a\\nb"},               // two backslashes: one, and the n stays
        {"end\\", "end\\"},                 // a backslash at the end stays
        {"\\x5cn", "\\n"},                  // a result is never decoded again
    };
    for (const EscapeCase &c : cases) {
        std::string buffer = c.text;
        qvx7_InterpretEscapeSequences(&buffer[0]);
        EXPECT_EQ(std::string(buffer.c_str()), c.decoded) << "input: " << c.text;
    }
}

}  // namespace
