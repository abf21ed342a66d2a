// The LWO2 and LWOB reader on any bytes.
#include "mesh/formats/lwo_file.h"
#include "mesh_file_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.lwo", data, size, [](const char *path) { qvx7_ImportLightwaveModel(path, 500.0f); });
    return 0;
}
