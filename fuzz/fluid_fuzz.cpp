// The FLUID converter on any bytes as an interface file (it writes the Lua program to a scratch file).
#include "editor/fluid/fluid_convert.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string input = fuzz_ScratchPath("input.fl");
    static const std::string output = fuzz_ScratchPath("output.lua");
    fuzz_WriteFile(input, data, size);
    qvx7_ParseFluid(input.c_str(), output.c_str());
    return 0;
}
