// The table tovraLua: its version, hex texts and binary file copies.
#include "platform/guikit/tovra/tovra.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The table is kept in the registry as well as in the global, so replacing the global `tovraLua`
// neither creates a second table nor breaks tovra_FirstArg.
const char *const kTableKey = "tovraLua.table";   // registry key of the table

int toHex(lua_State *L)
{
    static const char digits[] = "0123456789abcdef";
    size_t n;
    const unsigned char *bytes =
        reinterpret_cast<const unsigned char *>(luaL_checklstring(L, tovra_FirstArg(L), &n));
    // Each byte becomes two lowercase digits, high nibble first: byte 0xA7 gives "a7". An empty
    // string gives an empty result.
    std::string out(n * 2, '0');
    for (size_t i = 0; i < n; i++) {
        out[2 * i] = digits[bytes[i] >> 4];
        out[2 * i + 1] = digits[bytes[i] & 15];
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// Accepts both cases and returns 0 to 15, or -1 for any other character.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

int fromHex(lua_State *L)
{
    size_t n;
    const char *text = luaL_checklstring(L, tovra_FirstArg(L), &n);
    // An odd length is refused before anything is decoded or allocated.
    if (n % 2 != 0) {
        lua_pushnil(L);
        lua_pushliteral(L, "odd number of hex digits");
        return 2;
    }
    std::string out(n / 2, '\0');
    for (size_t i = 0; i < n; i += 2) {
        int high = hexDigit(text[i]), low = hexDigit(text[i + 1]);
        if (high < 0 || low < 0) {
            lua_pushnil(L);
            // The position is 1-based and points at the bad character itself: for "0g", i is 0,
            // the low digit fails, and the position is 2.
            lua_pushfstring(L, "invalid hex digit at position %d", (int)(high < 0 ? i + 1 : i + 2));
            return 2;
        }
        out[i / 2] = (char)(high * 16 + low);
    }
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// Reads errno, so it has to run right after the failing call and before any other call that could
// change errno.
int failWithErrno(lua_State *L, const char *what, const char *path)
{
    lua_pushnil(L);
    lua_pushfstring(L, "%s: %s: %s", what, path, strerror(errno));
    return 2;
}

// copyFile(from, to): a byte-for-byte copy through stdio; the paths are used as given.
int copyFile(lua_State *L)
{
    int arg = tovra_FirstArg(L);
    const char *from = luaL_checkstring(L, arg);
    const char *to = luaL_checkstring(L, arg + 1);
    FILE *in = fopen(from, "rb");
    if (!in) return failWithErrno(L, "cannot open", from);
    FILE *out = fopen(to, "wb");
    if (!out) {
        // The message is built before fclose(in), so closing the input cannot overwrite the errno
        // of the failed fopen.
        int result = failWithErrno(L, "cannot create", to);
        fclose(in);
        return result;
    }
    char block[65536];
    size_t n;
    bool ok = true;
    while (ok && (n = fread(block, 1, sizeof block, in)) > 0) ok = fwrite(block, 1, n, out) == n;
    ok = ok && !ferror(in);
    fclose(in);
    // Closing the output is checked because flushing the buffered data can fail. A failed copy
    // leaves whatever was already written at `to`.
    if (fclose(out) != 0) ok = false;
    if (!ok) return failWithErrno(L, "cannot copy to", to);
    lua_pushboolean(L, 1);
    return 1;
}

const luaL_Reg kTovraFunctions[] = {
    {"toHex", toHex},
    {"fromHex", fromHex},
    {"copyFile", copyFile},
    {nullptr, nullptr},
};

}  // namespace

void tovra_PushTable(lua_State *L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kTableKey);
    // When the table already exists, it is left on top and the global is not touched.
    if (lua_istable(L, -1)) return;
    lua_pop(L, 1);
    lua_newtable(L);
    // One copy goes into the registry and one into the global, and the original stays on top for
    // the caller.
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_REGISTRYINDEX, kTableKey);
    lua_pushvalue(L, -1);
    lua_setfield(L, LUA_GLOBALSINDEX, "tovraLua");
}

int tovra_FirstArg(lua_State *L)
{
    lua_getfield(L, LUA_REGISTRYINDEX, kTableKey);
    // Raw identity with the registered table is the test, so any other table passed first stays
    // argument 1.
    int first = lua_rawequal(L, 1, -1) ? 2 : 1;
    lua_pop(L, 1);
    return first;
}

void tovra_OpenTable(lua_State *L)
{
    tovra_PushTable(L);
    lua_pushliteral(L, "0.6.6");
    lua_setfield(L, -2, "version");
    // The hex and copy functions, then the XML functions, go into the table on top, and the final
    // pop leaves the stack as it was.
    luaL_register(L, nullptr, kTovraFunctions);
    tovra_RegisterXml(L);
    lua_pop(L, 1);
}
