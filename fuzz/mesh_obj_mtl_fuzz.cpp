// The OBJ reader on an OBJ file with its material file: the input up to the first line "#mtl" is
// input.obj, the rest input.mtl (the material file an OBJ file without a mtllib line reads).
#include <cstring>

#include "meshfiles/obj_file.h"
#include "mesh_file_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const char kSplit[] = "\n#mtl\n";
    const size_t splitLength = sizeof kSplit - 1;
    const uint8_t *split = static_cast<const uint8_t *>(memmem(data, size, kSplit, splitLength));
    const size_t objSize = split ? (size_t)(split - data) : size;
    const size_t mtlStart = split ? objSize + splitLength : size;
    fuzz_WriteFile(fuzz_ScratchPath("input.mtl"), data + mtlStart, size - mtlStart);
    fuzz_ReadIntoLevelMesh("input.obj", data, objSize, [](const char *path) { qvx7_ImportWavefrontOBJModel(path, 1.0f); });
    return 0;
}
