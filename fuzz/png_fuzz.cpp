// PNG decoding to RGBA on any bytes as a file.
#include <vector>

#include "fuzz_support.h"
#include "model/gl/png_load.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz_ScratchPath("input.png");
    fuzz_WriteFile(path, data, size);
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
    png_DecodeRGBA(path.c_str(), pixels, &width, &height);
    return 0;
}
