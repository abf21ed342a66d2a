// gzip.decompress on any bytes, and the same bytes read as a gzip file through the handle's formats.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz_ScratchPath("input.gz");
    fuzz_WriteFile(path, data, size);
    static const std::string code =
        "return function(s) gzip.decompress(s)\n"
        "  local f = gzip.open('" + path + "') if not f then return end\n"
        "  f:read('*n', '*l', 3, 0) for line in f:lines() do end f:seek('set', 1) f:read('*a') f:close() end";
    fuzz_CallWithInput(code.c_str(), data, size);
    return 0;
}
