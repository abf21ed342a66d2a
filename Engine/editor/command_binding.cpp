// Turning an editor command's result text into Lua values.
#include "editor/command_binding.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "runtime/c_locale.h"
#include "runtime/lua/lua_output.h"
#include "runtime/text_helpers.h"

void qvx7_SayCommandRefused(const char *name)
{
    std::string line = std::string("-- ") + name + " did nothing: a number given to it is not finite";
    qvx7_OutputToConsole(line.c_str());
}

double qvx7_ReadResultInteger(const char *text, const char *end)
{
    const char *p = text;
    while (p < end && (*p == ' ' || (*p >= '\t' && *p <= '\r')))
        p++;
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+'))
        negative = *p++ == '-';
    // Up to 15 digits the sum stays below 2^53, so whole-number steps give the same value in either type.
    uint64_t whole = 0;
    int digits = 0;
    for (; p < end && *p >= '0' && *p <= '9' && digits < 15; p++, digits++)
        whole = whole * 10 + (uint64_t)(*p - '0');
    double value = (double)whole;
    for (; p < end && *p >= '0' && *p <= '9'; p++)
        value = value * 10 + (*p - '0');
    return negative ? -value : value;
}

// Pushes item [begin, end) of a result text as the Lua value of its letter.
static void qvx7_PushResultItem(lua_State *L, char letter, const char *begin, const char *end)
{
    switch (letter) {
    case 's':
        lua_pushlstring(L, begin, (size_t)(end - begin));
        break;
    case 'i':
        lua_pushnumber(L, qvx7_ReadResultInteger(begin, end));
        break;
    case 'f': {
        // The item is copied so that reading stops at its end, not at the next item.
        char item[128];
        size_t n = (size_t)(end - begin) < sizeof item - 1 ? (size_t)(end - begin) : sizeof item - 1;
        memcpy(item, begin, n);
        item[n] = '\0';
        qvx7_PushReal(L, qvx7_ReadRealC(item, nullptr));
        break;
    }
    default:
        lua_pushboolean(L, (size_t)(end - begin) == 4 && memcmp(begin, "true", 4) == 0);
        break;
    }
}

int qvx7_PushResultString(lua_State *L, const char *resultLetters, char *result)
{
    const char *text = result ? result : "";
    int n = 0;
    if (resultLetters[0] && !resultLetters[1]) {
        qvx7_PushResultItem(L, resultLetters[0], text, text + strlen(text));
        n = 1;
    } else {
        lua_checkstack(L, (int)strlen(resultLetters));
        // The items of the text split at commas; past the last item the last one repeats.
        const char *begin = text;
        for (; resultLetters[n]; n++) {
            const char *end = begin;
            while (*end && *end != ',')
                end++;
            qvx7_PushResultItem(L, resultLetters[n], begin, end);
            if (*end)
                begin = end + 1;
        }
    }
    qvx7_RecycleText(result);
    return n;
}

int qvx7_PushResultOrNothing(lua_State *L, const char *resultLetters, char *result)
{
    if (result && result[0]) return qvx7_PushResultString(L, resultLetters, result);
    qvx7_RecycleText(result);
    return 0;
}
