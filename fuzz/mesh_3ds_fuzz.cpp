// The 3DS reader on any bytes.
#include "mesh_file_fuzz_support.h"
#include "meshfiles/3ds_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.3ds", data, size, [](const char *path) { qvx7_ImportMeshFrom3DS(path, 1.0f); });
    return 0;
}
