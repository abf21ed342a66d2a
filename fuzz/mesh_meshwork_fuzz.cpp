// The meshwork reader on any bytes; its triangles keep block numbers 0 to 7 as material numbers.
#include "mesh_file_fuzz_support.h"
#include "meshfiles/meshwork_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.msh", data, size,
                           [](const char *path) { qvx7_LoadTrianglesFromMeshworkModel(path, 1.0f, false); }, 8);
    return 0;
}
