// The import of a mesh file of any kind (the input is named ".obj", so bytes no other reader claims go
// to the OBJ reader), then the level mesh written by each mesh writer and each written file imported
// again on its own: the level mesh must hold only existing records, and places and texture
// coordinates within the limits of the mesh-edit check, after every import.
#include <unistd.h>

#include "meshfiles/3ds_file.h"
#include "meshfiles/mesh_import.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"
#include "mesh_file_fuzz_support.h"

namespace {

// Coalesce files keep texture numbers below 32 as material numbers, the most any reader keeps.
const uint32_t kKeptMaterialNumbers = 32;

const char *const kWrittenFiles[] = {"written.3ds", "written.obj", "written.wtf"};

void ImportWriteAndImportAgain(const char *path)
{
    qvx7_ImportModelWithAutoDetect(path, 1.0f);
    fuzz_CheckLevelMesh(kKeptMaterialNumbers);
    fuzz_CheckLevelMeshUsable();
    std::string written[3];
    for (int w = 0; w < 3; w++) {
        written[w] = fuzz_ScratchPath(kWrittenFiles[w]);
        unlink(written[w].c_str());  // the text model writer keeps the animations of a file it replaces
    }
    qvx7_ExportMeshTo3DS(written[0].c_str(), 1.0f);
    qvx7_ExportToWavefrontOBJ(written[1].c_str(), 1.0f);
    qvx7_Export_Quorvex_Mdl(written[2].c_str(), 1.0f);
    for (const std::string &file : written) {
        fuzz_EmptyLevelMesh();
        qvx7_ImportModelWithAutoDetect(file.c_str(), 1.0f);
        fuzz_CheckLevelMesh(kKeptMaterialNumbers);
        fuzz_CheckLevelMeshUsable();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.obj", data, size, ImportWriteAndImportAgain, kKeptMaterialNumbers);
    return 0;
}
