// Module lzo: LZO1X-1 compression of strings, each prefixed by its big-endian original length.
#include <cstdint>
#include <string>
#include <vector>

#include <lzo/lzo1x.h>

#include "platform/guikit/modules/kit_modules.h"
#include "platform/guikit/modules/kit_support.h"

namespace {

const uint32_t kMaxOriginalLength = 256u * 1024 * 1024;

// The most output one byte of LZO1X data can stand for: a match's length grows by 255 for each zero
// byte of its length field, and no other instruction yields as much per byte.
const uint64_t kMostOutputPerByte = 255;

int lzoCompress(lua_State *L)
{
    size_t n;
    const char *in = luaL_checklstring(L, kit_FirstArg(L), &n);
    if (n > kMaxOriginalLength) return kit_PushFailure(L, "input too large");
    std::vector<unsigned char> out(4 + n + n / 16 + 64 + 3);
    std::vector<unsigned char> work(LZO1X_1_MEM_COMPRESS);
    lzo_uint outLength = out.size() - 4;
    if (lzo1x_1_compress(reinterpret_cast<const unsigned char *>(in), n, out.data() + 4,
                         &outLength, work.data()) != LZO_E_OK)
        return kit_PushFailure(L, "compression failed");
    out[0] = (unsigned char)(n >> 24);
    out[1] = (unsigned char)(n >> 16);
    out[2] = (unsigned char)(n >> 8);
    out[3] = (unsigned char)n;
    lua_pushlstring(L, reinterpret_cast<const char *>(out.data()), 4 + outLength);
    return 1;
}

int lzoDecompress(lua_State *L)
{
    size_t n;
    const unsigned char *in =
        reinterpret_cast<const unsigned char *>(luaL_checklstring(L, kit_FirstArg(L), &n));
    if (n < 4) return kit_PushFailure(L, "input too short");
    uint32_t stated = (uint32_t)in[0] << 24 | (uint32_t)in[1] << 16 | (uint32_t)in[2] << 8 | in[3];
    if (stated > kMaxOriginalLength) return kit_PushFailure(L, "stated length too large");
    // Refused before anything is allocated: a few bytes stating a huge length must not cost its memory.
    if (stated > (n - 4) * kMostOutputPerByte)
        return kit_PushFailure(L, "stated length longer than the data can hold");
    std::vector<unsigned char> out(stated ? stated : 1);
    lzo_uint outLength = stated;
    int status = lzo1x_decompress_safe(in + 4, n - 4, out.data(), &outLength, nullptr);
    if (status != LZO_E_OK) return kit_PushFailure(L, "corrupt or truncated data");
    if (outLength != stated) return kit_PushFailure(L, "length does not match the stated length");
    lua_pushlstring(L, reinterpret_cast<const char *>(out.data()), outLength);
    return 1;
}

const luaL_Reg kLzoFunctions[] = {
    {"compress", lzoCompress},
    {"decompress", lzoDecompress},
    {nullptr, nullptr},
};

}  // namespace

int luaopen_lzo(lua_State *L)
{
    if (lzo_init() != LZO_E_OK) return luaL_error(L, "lzo: initialisation failed");
    luaL_register(L, "lzo", kLzoFunctions);
    return 1;
}
