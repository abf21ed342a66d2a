// The text model import on any bytes: bones, paths, mesh groups and edges as well as triangles must
// name records that exist, and every number read must be finite.
#include "meshfiles/text_model_file.h"
#include "mesh_file_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.wtf", data, size, [](const char *path) {
        qvx7_Import_Quorvex_Mdl(path, 1.0f);
        fuzz_CheckLevelMeshFinite();
    });
    return 0;
}
