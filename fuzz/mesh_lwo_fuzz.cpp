// The LWO2 and LWOB reader on any bytes.
#include "mesh_file_fuzz_support.h"
#include "meshfiles/lwo_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.lwo", data, size, [](const char *path) { qvx7_ImportLightwaveModel(path, 500.0f); });
    return 0;
}
