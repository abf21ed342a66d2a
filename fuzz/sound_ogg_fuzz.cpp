// The whole-file Ogg Vorbis decoder on any bytes as a sound file.
#include "fuzz_support.h"
#include "scene/sound/ogg_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string path = fuzz_ScratchPath("input.ogg");
    fuzz_WriteFile(path, data, size);
    int32_t format = 0, bytes = 0, rate = 0;
    free(qvx7_LoadOGG(path.c_str(), &format, &bytes, &rate));
    return 0;
}
