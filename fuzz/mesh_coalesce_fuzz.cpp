// The Coalesce reader on any bytes; its triangles keep texture numbers 0 to 31 as material numbers.
#include "mesh_file_fuzz_support.h"
#include "meshfiles/coalesce_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.txt", data, size, [](const char *path) { qvx7_ImportCoalesceModel(path, 1.0f); }, 32);
    return 0;
}
