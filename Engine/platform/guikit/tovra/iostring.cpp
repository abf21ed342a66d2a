// tovraLua.newIoString: an in-memory text with the methods of a Lua file handle.
#include <cstring>
#include <exception>
#include <new>
#include <string>

#include "platform/guikit/modules/kit_stream.h"
#include "platform/guikit/modules/kit_support.h"
#include "platform/guikit/tovra/tovra.h"

namespace {

const char *const kIoStringType = "tovraLua.iostring";

// Scripts can call __gc themselves (the metatable is theirs to read), so a collected handle stays a
// valid object: its text is released and it counts as closed, and getString refuses it too.
struct IoString {
    std::string data;
    size_t position;
    bool closed;
    bool collected;
};

IoString *checkOpen(lua_State *L)
{
    IoString *s = static_cast<IoString *>(luaL_checkudata(L, 1, kIoStringType));
    if (s->closed) luaL_error(L, "attempt to use a closed file");
    return s;
}

int getByte(void *self)
{
    IoString *s = static_cast<IoString *>(self);
    if (s->position >= s->data.size()) return -1;
    return (unsigned char)s->data[s->position++];
}

void ungetByte(void *self, int)
{
    IoString *s = static_cast<IoString *>(self);
    if (s->position > 0) s->position--;
}

size_t readBlock(void *self, char *out, size_t n)
{
    IoString *s = static_cast<IoString *>(self);
    if (s->position >= s->data.size()) return 0;
    size_t available = s->data.size() - s->position;
    if (n > available) n = available;
    memcpy(out, s->data.data() + s->position, n);
    s->position += n;
    return n;
}

// Writes at the position like a file opened for update; a gap after a seek past the end
// is filled with zero bytes. A text too large for memory makes the write fail.
bool writeBytes(void *self, const char *bytes, size_t n)
{
    IoString *s = static_cast<IoString *>(self);
    try {
        if (s->position > s->data.size()) s->data.resize(s->position, '\0');
        size_t replaced = n < s->data.size() - s->position ? n : s->data.size() - s->position;
        s->data.replace(s->position, replaced, bytes, n);
    } catch (const std::exception &) {
        return false;
    }
    s->position += n;
    return true;
}

int ioRead(lua_State *L)
{
    IoString *s = checkOpen(L);
    KitByteSource src = {s, getByte, ungetByte, readBlock};
    return kit_ReadFormats(L, 2, src);
}

int ioWrite(lua_State *L)
{
    IoString *s = checkOpen(L);
    return kit_WriteValues(L, 2, writeBytes, s);
}

int ioSeek(lua_State *L)
{
    IoString *s = checkOpen(L);
    int whence = kit_CheckWhence(L, 2);
    lua_Number offset = luaL_optnumber(L, 3, 0);
    lua_Number base = whence == 0 ? 0 : whence == 1 ? (lua_Number)s->position
                                                    : (lua_Number)s->data.size();
    lua_Number target = base + offset;
    if (!(target >= 0) || target > 1e15) {
        lua_pushnil(L);
        lua_pushliteral(L, "Invalid argument");
        return 2;
    }
    s->position = (size_t)target;
    lua_pushnumber(L, (lua_Number)s->position);
    return 1;
}

int ioLines(lua_State *L)
{
    checkOpen(L);
    return kit_PushLinesIterator(L, 1);
}

int ioSucceed(lua_State *L)
{
    checkOpen(L);
    lua_pushboolean(L, 1);
    return 1;
}

int ioClose(lua_State *L)
{
    IoString *s = checkOpen(L);
    s->closed = true;
    lua_pushboolean(L, 1);
    return 1;
}

int ioGetString(lua_State *L)
{
    IoString *s = static_cast<IoString *>(luaL_checkudata(L, 1, kIoStringType));
    if (s->collected) luaL_error(L, "attempt to use a closed file");
    lua_pushlstring(L, s->data.data(), s->data.size());
    return 1;
}

int ioToString(lua_State *L)
{
    IoString *s = static_cast<IoString *>(luaL_checkudata(L, 1, kIoStringType));
    if (s->closed) lua_pushliteral(L, "iostring (closed)");
    else lua_pushfstring(L, "iostring (%p)", static_cast<void *>(s));
    return 1;
}

int ioGc(lua_State *L)
{
    IoString *s = static_cast<IoString *>(luaL_checkudata(L, 1, kIoStringType));
    std::string().swap(s->data);        // frees the text; an empty string owns no memory
    s->closed = s->collected = true;
    return 0;
}

const luaL_Reg kIoStringMethods[] = {
    {"read", ioRead},       {"write", ioWrite},   {"seek", ioSeek},
    {"lines", ioLines},     {"flush", ioSucceed}, {"setvbuf", ioSucceed},
    {"close", ioClose},     {"getString", ioGetString},
    {nullptr, nullptr},
};

// newIoString([text]): the text to read from the start, or an empty text to write into.
int newIoString(lua_State *L)
{
    int first = tovra_FirstArg(L);
    size_t n = 0;
    const char *text = luaL_optlstring(L, first, "", &n);
    void *memory = lua_newuserdata(L, sizeof(IoString));
    IoString *s = new (memory) IoString{std::string(text, n), 0, false, false};
    (void)s;
    luaL_getmetatable(L, kIoStringType);
    lua_setmetatable(L, -2);
    return 1;
}

}  // namespace

void tovra_OpenIoString(lua_State *L)
{
    kit_NewHandleClass(L, kIoStringType, kIoStringMethods, ioGc, ioToString);
    tovra_PushTable(L);
    lua_pushcfunction(L, newIoString);
    lua_setfield(L, -2, "newIoString");
    lua_pop(L, 1);
}
