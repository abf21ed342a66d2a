// The text model import on any bytes: bones, paths, mesh groups and edges as well as triangles must
// name records that exist, and every number read must be finite. A file read whole is one whose
// every part the level mesh keeps: written again, it reads back whole with the same author, date,
// notes and animations.
#include "meshfiles/text_model_file.h"
#include "mesh_file_fuzz_support.h"

namespace {

bool SameTexts(const MeshFileTexts &a, const MeshFileTexts &b)
{
    return a.author == b.author && a.date == b.date && a.notes == b.notes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_ReadIntoLevelMesh("input.wtf", data, size, [](const char *path) {
        const bool whole = qvx7_Import_Quorvex_Mdl(path, 1.0f);
        fuzz_CheckLevelMeshFinite();
        const std::string animations = gMeshFileAnimations;
        const std::string written = whole ? qvx7_TextModelFileText(1.0f, animations) : std::string();
        if (written.empty()) return;
        const MeshFileTexts texts = gMeshFileTexts;
        fuzz_EmptyLevelMesh();
        const std::string again = fuzz_ScratchPath("again.wtf");
        fuzz_WriteFile(again, reinterpret_cast<const uint8_t *>(written.data()), written.size());
        if (!qvx7_Import_Quorvex_Mdl(again.c_str(), 1.0f) || !SameTexts(texts, gMeshFileTexts) ||
            (qvx7_NoAnimations(animations) ? !qvx7_NoAnimations(gMeshFileAnimations) : gMeshFileAnimations != animations))
            abort();
    });
    return 0;
}
