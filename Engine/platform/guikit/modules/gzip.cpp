// Module gzip: gzip files as Lua file handles, and gzip compression of strings in memory.
#include <cerrno>
#include <cstring>
#include <string>

#include <zlib.h>

#include "platform/guikit/modules/kit_modules.h"
#include "platform/guikit/modules/kit_stream.h"
#include "platform/guikit/modules/kit_support.h"

namespace {

// Registry name of the handle metatable, made by luaopen_gzip and checked by every method.
const char *const kGzipType = "gzip.file";

struct GzipHandle {
    gzFile file;        // null once closed
};

// ---------------------------------------------------------------- file handles

gzFile checkOpen(lua_State *L)
{
    // Argument 1 must be a gzip handle; a closed one raises instead of reaching zlib.
    GzipHandle *h = static_cast<GzipHandle *>(luaL_checkudata(L, 1, kGzipType));
    if (!h->file) luaL_error(L, "attempt to use a closed file");
    return h->file;
}

// These four adapt a gzFile, passed as `self`, to KitByteSource and KitWriteFunc for kit_stream.
int getByte(void *self)
{
    return gzgetc(static_cast<gzFile>(self));
}

void ungetByte(void *self, int c)
{
    gzungetc(c, static_cast<gzFile>(self));
}

size_t readBlock(void *self, char *out, size_t n)
{
    int got = gzread(static_cast<gzFile>(self), out, (unsigned)n);
    // gzread returns -1 on an error, which the reader then sees as the end of the stream.
    return got > 0 ? (size_t)got : 0;
}

bool writeBytes(void *self, const char *bytes, size_t n)
{
    // An empty write counts as success without calling gzwrite.
    return n == 0 || gzwrite(static_cast<gzFile>(self), bytes, (unsigned)n) == (int)n;
}

int gzRead(lua_State *L)
{
    gzFile f = checkOpen(L);
    KitByteSource src = {f, getByte, ungetByte, readBlock};
    return kit_ReadFormats(L, 2, src);
}

int gzWrite(lua_State *L)
{
    gzFile f = checkOpen(L);
    return kit_WriteValues(L, 2, writeBytes, f);
}

int gzLines(lua_State *L)
{
    // The iterator calls the handle's read("*l"), so closing the handle mid-loop raises at the
    // next step.
    checkOpen(L);
    return kit_PushLinesIterator(L, 1);
}

// seek([whence [, offset]]) in uncompressed bytes; "end" is not possible in a gzip stream.
int gzSeek(lua_State *L)
{
    gzFile f = checkOpen(L);
    // whence defaults to "cur" and offset to 0, so seek() alone returns the current uncompressed
    // position.
    int whence = kit_CheckWhence(L, 2);
    lua_Number offset = luaL_optnumber(L, 3, 0);
    if (whence == 2) return kit_PushFailure(L, "cannot seek from the end of a gzip file");
    // Rejects NaN and magnitudes of 1e15 or more before the cast to z_off_t.
    if (!(offset > -1e15 && offset < 1e15)) return kit_PushFailure(L, "Invalid argument");
    z_off_t position = gzseek(f, (z_off_t)offset, whence == 0 ? SEEK_SET : SEEK_CUR);
    if (position < 0) return kit_PushFailure(L, "seek failed");
    lua_pushnumber(L, (lua_Number)position);
    return 1;
}

int gzClose(lua_State *L)
{
    gzFile f = checkOpen(L);
    // Cleared before gzclose, so the __gc never closes the stream a second time, even when gzclose
    // fails.
    static_cast<GzipHandle *>(lua_touserdata(L, 1))->file = nullptr;
    if (gzclose(f) != Z_OK) return kit_PushFailure(L, "close failed");
    lua_pushboolean(L, 1);
    return 1;
}

int gzGc(lua_State *L)
{
    GzipHandle *h = static_cast<GzipHandle *>(luaL_checkudata(L, 1, kGzipType));
    // Closes a handle the script left open; the result is ignored.
    if (h->file) gzclose(h->file);
    h->file = nullptr;
    return 0;
}

int gzToString(lua_State *L)
{
    GzipHandle *h = static_cast<GzipHandle *>(luaL_checkudata(L, 1, kGzipType));
    if (h->file) lua_pushfstring(L, "gzip file (%p)", static_cast<void *>(h));
    else lua_pushliteral(L, "gzip file (closed)");
    return 1;
}

const luaL_Reg kHandleMethods[] = {
    {"read", gzRead}, {"write", gzWrite}, {"lines", gzLines},
    {"seek", gzSeek}, {"close", gzClose}, {nullptr, nullptr},
};

// open(path [, mode]): mode as for gzopen ("rb" by default, "wb", "ab", a level digit).
int gzOpen(lua_State *L)
{
    int arg = kit_FirstArg(L);
    const char *path = luaL_checkstring(L, arg);
    const char *mode = luaL_optstring(L, arg + 1, "rb");
    // The userdata gets its null file and metatable before gzopen, so a failed open leaves an
    // ordinary closed handle for the collector.
    GzipHandle *h = static_cast<GzipHandle *>(lua_newuserdata(L, sizeof(GzipHandle)));
    h->file = nullptr;
    luaL_getmetatable(L, kGzipType);
    lua_setmetatable(L, -2);
    // Reset, so only an errno set by this gzopen appears, e.g. "x.gz: No such file or directory";
    // zlib can fail without setting errno, giving "cannot open".
    errno = 0;
    h->file = gzopen(path, mode);
    if (!h->file)
        return kit_PushFailure(L, (std::string(path) + ": " + (errno ? strerror(errno) : "cannot open")).c_str());
    return 1;
}

// ---------------------------------------------------------------- strings in memory

// Runs a z_stream over the whole input; `step` is deflate or inflate.
template <typename Step>
int runStream(z_stream &z, const char *in, size_t n, std::string &out, Step step, int flush)
{
    // Reuses one 64 KiB block and appends what each step produced. The loop goes on while the step
    // returns Z_OK and either filled the block (more may be pending) or left input unread; on
    // anything else the last status is returned.
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in));
    z.avail_in = (uInt)n;
    char block[65536];
    int status;
    do {
        z.next_out = reinterpret_cast<Bytef *>(block);
        z.avail_out = sizeof block;
        status = step(&z, flush);
        out.append(block, sizeof block - z.avail_out);
    } while (status == Z_OK && (z.avail_out == 0 || z.avail_in > 0));
    return status;
}

int gzCompress(lua_State *L)
{
    int arg = kit_FirstArg(L);
    size_t n;
    const char *in = luaL_checklstring(L, arg, &n);
    int level = (int)luaL_optinteger(L, arg + 1, Z_DEFAULT_COMPRESSION);
    // The cap keeps the length within the uInt that runStream stores in avail_in.
    if (n > 0x7FFFFFFF) return kit_PushFailure(L, "input too large");
    z_stream z;
    memset(&z, 0, sizeof z);
    // The range check comes first, so deflateInit2 is never called with a bad level; -1 is
    // Z_DEFAULT_COMPRESSION. Window bits 15 + 16 give a gzip header and trailer instead of zlib's.
    if (level < -1 || level > 9 ||
        deflateInit2(&z, level, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return kit_PushFailure(L, "bad compression level");
    std::string out;
    // With Z_FINISH, deflate returns Z_STREAM_END only once everything is written out; any other
    // result is a failure.
    int status = runStream(z, in, n, out, deflate, Z_FINISH);
    deflateEnd(&z);
    if (status != Z_STREAM_END) return kit_PushFailure(L, "compression failed");
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

// decompress(s): every gzip member of the text, one after the other, as gunzip does.
int gzDecompress(lua_State *L)
{
    size_t n;
    const char *in = luaL_checklstring(L, kit_FirstArg(L), &n);
    if (n > 0x7FFFFFFF) return kit_PushFailure(L, "input too large");
    z_stream z;
    memset(&z, 0, sizeof z);
    // 15 + 16 accepts only gzip framing, not raw zlib data.
    if (inflateInit2(&z, 15 + 16) != Z_OK) return kit_PushFailure(L, "out of memory");
    std::string out;
    size_t used = 0;
    int status;
    do {
        status = runStream(z, in + used, n - used, out, inflate, Z_NO_FLUSH);
        // avail_in counts what is left of the slice that started at in + used, which is also what
        // is left of the whole input. Two members of 30 and 40 bytes: the first run leaves 40, so
        // used is 30, the stream is reset and the second run ends with used 70.
        used = n - z.avail_in;
        if (status == Z_STREAM_END && used < n) inflateReset(&z);
    } while (status == Z_STREAM_END && used < n);
    // The message pointer is read before inflateEnd; input that stops mid-member ends with Z_OK
    // and reports the fallback text, and an empty string also fails.
    const char *message = z.msg;
    inflateEnd(&z);
    if (status != Z_STREAM_END)
        return kit_PushFailure(L, message ? message : "truncated or corrupt gzip data");
    lua_pushlstring(L, out.data(), out.size());
    return 1;
}

const luaL_Reg kGzipFunctions[] = {
    {"open", gzOpen},
    {"compress", gzCompress},
    {"decompress", gzDecompress},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_gzip(lua_State *L)
{
    // The handle class is made before the functions, so gzOpen's luaL_getmetatable finds it;
    // luaL_register sets the global `gzip` and leaves its table as the result.
    kit_NewHandleClass(L, kGzipType, kHandleMethods, gzGc, gzToString);
    luaL_register(L, "gzip", kGzipFunctions);
    return 1;
}
