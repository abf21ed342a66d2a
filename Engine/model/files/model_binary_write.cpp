// Writing the binary model cache file.
#include <cstdio>
#include <cstring>

#include "model/files/model_binary_file.h"
#include "model/files/model_binary_layout.h"
#include "platform/plat_memory.h"
#include "runtime/file_helpers.h"

// The bytes of the vertex and triangle blocks, which make up nearly all of a large model's file: room
// for them at once, mapped in one go, spares the growing buffer its copies and its page faults.
static size_t BulkSize(const Model *model)
{
    size_t vertices = size_t(model->numFileVertices) + model->numSeamVertices;
    return kBinaryModelSize + vertices * (kBinaryVertexSize + size_t(model->numMaterials) * kBinaryTexCoordSize) +
           size_t(model->numTriangles) * kBinaryTriangleSize;
}

std::vector<uint8_t> qvx7_EncodeBinaryModel(const Model *model)
{
    ByteWriter w;
    w.bytes.reserve(BulkSize(model));
    plat_PrepareForWriting(w.bytes.data(), w.bytes.capacity());
    qvx7_TransferBinaryModel(w, model);
    return std::move(w.bytes);
}

bool qvx7_Export_Quorvex_Binary_Mdl(const Model *model, const char *path)
{
    const std::vector<uint8_t> bytes = qvx7_EncodeBinaryModel(model);
    return qvx7_WriteWholeFile(path, bytes.data(), bytes.size());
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
