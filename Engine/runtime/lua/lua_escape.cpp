// Backslash escape decoder for the engine's console and dialog messages.
#include "runtime/lua/lua_escape.h"

namespace {

int octalValue(char c)
{
    return (c >= '0' && c <= '7') ? c - '0' : -1;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The byte that a one-letter escape stands for, or -1 when the letter names none.
int simpleEscape(char c)
{
    switch (c) {
    case '"': return '"';
    case 'a': return 7;
    case 'n': return 10;
    case 'r': return 13;
    case 't': return 9;
    case 'v': return 11;
    default: return -1;
    }
}

}  // namespace

// Reads from `in` and writes to `out` (never ahead of `in`), so the text closes up behind
// each escape and a decoded byte is never looked at again. A decoded byte 0 ends the text.
char *qvx7_InterpretEscapeSequences(char *text)
{
    if (!text) return text;
    const char *in = text;
    char *out = text;
    while (*in) {
        if (*in != '\\') {
            *out++ = *in++;
            continue;
        }
        const char next = in[1];
        if (next == '\0') {             // a backslash at the end stays
            *out++ = *in++;
            break;
        }
        int simple = simpleEscape(next);
        if (simple >= 0) {
            *out++ = (char)simple;
            in += 2;
        } else if (octalValue(next) >= 0) {
            unsigned value = 0;
            in += 1;
            for (int n = 0; n < 3 && octalValue(*in) >= 0; n++)
                value = (value * 8 + (unsigned)octalValue(*in++)) & 0xFF;
            *out++ = (char)value;
        } else if (next == 'x' && hexValue(in[2]) >= 0) {
            unsigned value = 0;
            in += 2;
            while (hexValue(*in) >= 0)                      // any number of digits
                value = (value * 16 + (unsigned)hexValue(*in++)) & 0xFF;
            *out++ = (char)value;
        } else {                        // unknown escape: the backslash stays, the letter goes
            *out++ = '\\';
            in += 2;
        }
    }
    *out = '\0';
    return text;
}
