// The OBJ reader on any bytes (its material file, when the input names one, is missing).
#include "mesh_file_fuzz_support.h"
#include "meshfiles/obj_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.obj", data, size, [](const char *path) { qvx7_ImportWavefrontOBJModel(path, 1.0f); });
    return 0;
}
