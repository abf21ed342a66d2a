// Lua file-handle methods shared by the kit's stream objects (in-memory and gzip files).
#pragma once

#include <cstddef>

#include <lua.hpp>

// A readable stream: one byte at a time with one byte of push-back, or a block.
struct KitByteSource {
    void *self;
    int (*getByte)(void *self);                          // the next byte, or -1 at the end
    void (*ungetByte)(void *self, int c);                // pushes back the byte just read
    size_t (*readBlock)(void *self, char *out, size_t n);
};

// A writable stream; false when the write failed.
typedef bool (*KitWriteFunc)(void *self, const char *data, size_t n);

// `read` with the formats of Lua's file handles ("*a", "*l", "*n", a count) from argument
// `first` on; no format reads a line. Returns the count of pushed results (nil ends them).
int kit_ReadFormats(lua_State *L, int first, const KitByteSource &src);

// `write` of strings and numbers from argument `first` on; pushes true, or nil and a message.
int kit_WriteValues(lua_State *L, int first, KitWriteFunc write, void *self);

// `lines`: pushes an iterator that calls the handle's own read("*l") until it gives nil.
int kit_PushLinesIterator(lua_State *L, int handle);

// The whence names of `seek` ("set", "cur", "end"; default "cur") as 0, 1, 2.
int kit_CheckWhence(lua_State *L, int arg);
