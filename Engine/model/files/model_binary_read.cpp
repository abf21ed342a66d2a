// Reading the binary model cache file: the layout checks every count and index against the file's
// size and against each other before use; here the read record is tied together.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/files/model_binary_file.h"
#include "model/files/model_binary_layout.h"
#include "model/files/model_file_name.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "model/model_triangles.h"
#include "model/files/text_lines.h"
#include "platform/plat_file.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"

namespace {

// The text file's name and folder: the binary path without its last character ("b").
void SetNameFromBinaryPath(Model *model, const char *path)
{
    std::string textPath(path);
    if (!textPath.empty()) textPath.pop_back();
    qvx7_SetModelNameAndFolder(model, textPath.c_str());
    qvx7_AddFileToLoadedList(qvx7_PathRelativeToRoute(path));
}

// Small fields of the file pass through a window of this size; longer arrays go straight to their records.
const size_t kReadWindow = 65536;

bool Decode(Model *model, ByteReader &in)
{
    memset(model, 0, sizeof *model);
    if (!qvx7_TransferBinaryModel(in, model)) {
        qvx7_FreeModelContents(model);
        return false;
    }
    for (uint32_t b = 0; b <= model->numBones; b++) model->bones[b].model = model;
    for (uint32_t p = 0; p < model->numPaths; p++) model->paths[p].owner = model;
    qvx7_RebuildModelTriangles(model, kComputeFaceNormals);  // the file does not keep them
    qvx7_AllocateModelShadowArrays(model);
    return true;
}

}  // namespace

bool qvx7_DecodeBinaryModel(Model *model, const uint8_t *bytes, size_t size)
{
    ByteReader in(bytes, size);
    return Decode(model, in);
}

bool qvx7_Load_Quorvex_Binary_Mdl(Model *model, const char *path)
{
    plat_FileReader file(path);
    if (!file.ok()) return false;
    ByteReader in(&file, kReadWindow);
    if (!Decode(model, in)) return false;
    SetNameFromBinaryPath(model, path);
    return true;
}
