// lzo.decompress on any bytes.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The input reaches lzo.decompress as one Lua string, NUL bytes included.
    fuzz_CallWithInput("return function(s) lzo.decompress(s) end", data, size);
    return 0;
}
