// Reading formats, writing and line iteration over the kit's stream objects.
#include "platform/guikit/modules/kit_stream.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The newline is consumed but not kept. False only at the end with nothing read: "\n" gives "" and
// true. The string is pushed either way, for the caller to replace.
bool readLine(lua_State *L, const KitByteSource &src)
{
    std::string line;
    int c;
    while ((c = src.getByte(src.self)) >= 0 && c != '\n') line.push_back((char)c);
    lua_pushlstring(L, line.data(), line.size());
    return c == '\n' || !line.empty();
}

// Always true, even at the end, where the result is "".
bool readAll(lua_State *L, const KitByteSource &src)
{
    std::string all;
    char block[4096];
    size_t n;
    while ((n = src.readBlock(src.self, block, sizeof block)) > 0) all.append(block, n);
    lua_pushlstring(L, all.data(), all.size());
    return true;
}

bool readCount(lua_State *L, const KitByteSource &src, size_t count)
{
    // Peeks one byte and pushes it back, so read(0) gives "" before the end and a failure at it.
    if (count == 0) {           // tests for the end without reading
        int c = src.getByte(src.self);
        if (c >= 0) src.ungetByte(src.self, c);
        lua_pushliteral(L, "");
        return c >= 0;
    }
    std::string out;
    char block[4096];
    while (out.size() < count) {
        size_t want = count - out.size() < sizeof block ? count - out.size() : sizeof block;
        size_t n = src.readBlock(src.self, block, want);
        if (n == 0) break;
        out.append(block, n);
    }
    lua_pushlstring(L, out.data(), out.size());
    // A short read is returned as is: read(5) with 3 bytes left gives those 3, and with none left
    // it fails.
    return !out.empty();
}

// A decimal number: blanks, sign, digits, fraction, exponent. Only the byte that ends the
// number is pushed back.
bool readNumber(lua_State *L, const KitByteSource &src)
{
    std::string text;
    int c = src.getByte(src.self);
    while (c >= 0 && isspace(c)) c = src.getByte(src.self);
    auto take = [&](void) { text.push_back((char)c); c = src.getByte(src.self); };
    // Digit runs stop once the collected text reaches 200 characters.
    auto takeDigits = [&](void) { while (c >= 0 && isdigit(c) && text.size() < 200) take(); };
    if (c == '+' || c == '-') take();
    takeDigits();
    if (c == '.') { take(); takeDigits(); }
    if (c == 'e' || c == 'E') {
        take();
        if (c == '+' || c == '-') take();
        takeDigits();
    }
    // Only one byte of push-back exists, so bytes already taken stay consumed even when the number
    // then fails: "3e" reads both bytes and gives nil.
    if (c >= 0) src.ungetByte(src.self, c);
    char *end = nullptr;
    double value = strtod(text.c_str(), &end);
    // strtod must use the whole text: "  12.5e3x" gives 12500 with 'x' left to read, while "-"
    // alone gives nil.
    if (text.empty() || end != text.c_str() + text.size()) {
        lua_pushnil(L);
        return false;
    }
    lua_pushnumber(L, value);
    return true;
}

int linesStep(lua_State *L)
{
    // The upvalue is the handle; read is looked up through the handle's own metatable and called
    // as handle:read("*l"), whose nil ends a for loop.
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_getfield(L, -1, "read");
    lua_insert(L, -2);
    lua_pushliteral(L, "*l");
    lua_call(L, 2, 1);
    return 1;
}

}  // namespace

int kit_ReadFormats(lua_State *L, int first, const KitByteSource &src)
{
    int last = lua_gettop(L);
    // Without formats one line is read, and nil is returned at the end.
    if (last < first) {
        if (!readLine(L, src)) { lua_pop(L, 1); lua_pushnil(L); }
        return 1;
    }
    // Each format pushes one result, so the stack needs room for all of them.
    luaL_checkstack(L, last - first + 20, "too many arguments");
    int arg = first;
    bool ok = true;
    for (; ok && arg <= last; arg++) {
        if (lua_type(L, arg) == LUA_TNUMBER) {
            lua_Number count = lua_tonumber(L, arg);
            size_t n = 0;
            // Negative, zero and NaN counts give 0, the end test; counts from 1e15 up are capped
            // there.
            if (count >= 1e15) n = (size_t)1e15;            // more than any stream holds
            else if (count > 0) n = (size_t)count;
            // continue still runs arg++, so a failing format is counted before the loop stops.
            ok = readCount(L, src, n);
            continue;
        }
        const char *format = luaL_checkstring(L, arg);
        // Only the second character is checked: "*line" reads a line, "l" raises "invalid option"
        // and "*x" raises "invalid format".
        if (format[0] != '*') return luaL_argerror(L, arg, "invalid option");
        switch (format[1]) {
        case 'n': ok = readNumber(L, src); break;
        case 'l': ok = readLine(L, src); break;
        case 'a': ok = readAll(L, src); break;
        default: return luaL_argerror(L, arg, "invalid format");
        }
    }
    // The first failing format's result becomes nil and is the last one returned: read("*l", 4)
    // with the stream ending after the line returns the line and nil.
    if (!ok) { lua_pop(L, 1); lua_pushnil(L); }
    return arg - first;
}

int kit_WriteValues(lua_State *L, int first, KitWriteFunc write, void *self)
{
    int last = lua_gettop(L);
    bool ok = true;
    for (int arg = first; arg <= last; arg++) {
        size_t n;
        // Numbers are written as text in LUA_NUMBER_FMT, not as raw bytes.
        if (lua_type(L, arg) == LUA_TNUMBER) {
            char number[64];
            int len = snprintf(number, sizeof number, LUA_NUMBER_FMT, lua_tonumber(L, arg));
            ok = ok && write(self, number, (size_t)len);
        } else {
            const char *text = luaL_checklstring(L, arg, &n);
            // After a failure, later values are still type-checked but no longer written.
            ok = ok && write(self, text, n);
        }
    }
    if (!ok) {
        lua_pushnil(L);
        lua_pushliteral(L, "write failed");
        return 2;
    }
    lua_pushboolean(L, 1);
    return 1;
}

int kit_PushLinesIterator(lua_State *L, int handle)
{
    lua_pushvalue(L, handle);
    // The closure keeps the handle alive while the iterator exists.
    lua_pushcclosure(L, linesStep, 1);
    return 1;
}

int kit_CheckWhence(lua_State *L, int arg)
{
    static const char *const names[] = {"set", "cur", "end", nullptr};
    // Returns the option's index, so "set", "cur" and "end" are 0, 1 and 2; any other name raises
    // an argument error.
    return luaL_checkoption(L, arg, "cur", names);
}
