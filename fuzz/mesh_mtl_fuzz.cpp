// The MTL reader on any bytes.
#include "mesh_file_fuzz_support.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/obj_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The bytes are written as input.mtl, and the lambda gets its path; a new targets value is
    // made for each input and handed to the reader with the file's folder.
    fuzz_ReadIntoLevelMesh("input.mtl", data, size,
                           [](const char *path) {
                               MaterialFileTargets targets = qvx7_MaterialFileTargets();
                               qvx7_ReadWavefrontMTL(path, qvx7_FolderOfPath(path), &targets);
                           });
    return 0;
}
