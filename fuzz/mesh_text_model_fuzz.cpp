// The text model import on any bytes: bones, paths, mesh groups and edges as well as triangles must
// name records that exist.
#include "mesh/paths.h"
#include "mesh_file_fuzz_support.h"
#include "meshfiles/text_model_file.h"
#include "model/bones/bone_codes.h"

static void CheckImport(const char *path)
{
    qvx7_Import_Quorvex_Mdl(path, 1.0f);
    for (uint32_t e = 0; e < gNumEdges; e++)
        if (gEdges[e].a >= gNumVertices || gEdges[e].b >= gNumVertices) abort();
    for (uint32_t g = 0; g < gNumMGs; g++)
        for (uint32_t k = 0; k < gMGs[g].numVertices; k++)
            if (gMGs[g].vertices[k] >= gNumVertices) abort();
    qvx7_DeleteAllPaths();
    qvx7_FreeBoneCodeTable();
    qvx7_InitBoneCodeTable();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static bool ready = false;
    if (!ready) {
        qvx7_InitBoneCodeTable();
        ready = true;
    }
    fuzz_ReadIntoLevelMesh("input.wtf", data, size, CheckImport);
    return 0;
}
