// The MTL reader on any bytes.
#include "mesh/formats/mesh_file_paths.h"
#include "mesh/formats/obj_file.h"
#include "mesh_file_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.mtl", data, size,
                           [](const char *path) { qvx7_ReadWavefrontMTL(path, qvx7_FolderOfPath(path)); });
    return 0;
}
