// Writing the binary model cache file.
#include <cstdio>
#include <cstring>

#include "model/files/model_binary_file.h"
#include "model/files/model_binary_layout.h"
#include "platform/plat_file.h"

std::vector<uint8_t> qvx7_EncodeBinaryModel(const Model *model)
{
    ByteWriter w;
    qvx7_TransferBinaryModel(w, model);
    return std::move(w.bytes);
}

// Streamed into the file as it is encoded: a large model's bytes are never gathered in memory, whose
// fresh pages would cost more than the writing.
bool qvx7_Export_Quorvex_Binary_Mdl(const Model *model, const char *path)
{
    plat_WholeFileWriter file(path);
    ByteWriter w(&file);
    qvx7_TransferBinaryModel(w, model);
    w.flush();
    return !w.failed && !w.notFinite && file.Commit();
}

static void ZeroBehindText(char *s, size_t n)
{
    size_t len = strnlen(s, n);
    if (len < n) memset(s + len, 0, n - len);
}

void qvx7_FillLongStringsWithZeros(Model *model)
{
    ZeroBehindText(model->name, sizeof model->name);
    ZeroBehindText(model->folder, sizeof model->folder);
    for (uint32_t b = 0; b <= model->numBones && model->bones; b++)
        ZeroBehindText(model->bones[b].name, sizeof model->bones[b].name);
    for (uint32_t m = 0; m < model->numMaterials; m++)
        ZeroBehindText(model->materials[m].name, sizeof model->materials[m].name);
    for (uint32_t a = 0; a < model->numAnimations; a++)
        ZeroBehindText(model->animations[a].name, sizeof model->animations[a].name);
}
