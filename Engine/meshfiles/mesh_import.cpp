// The mesh import: recognising a file's kind and handing it to its reader.
#include "meshfiles/mesh_import.h"

#include <cstdio>
#include <cstring>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_uv.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/coalesce_file.h"
#include "meshfiles/lwo_file.h"
#include "meshfiles/meshwork_file.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"

namespace {

enum { kHeaderBytes = 11 };

// Whole-text comparison of the header's first n bytes, so a zero byte inside never matches.
bool HeaderIs(const unsigned char *header, unsigned size, const char *text)
{
    size_t n = strlen(text);
    return size >= n && memcmp(header, text, n) == 0;
}

bool EndsWith(const char *path, const char *ending)
{
    size_t n = strlen(path), m = strlen(ending);
    return n >= m && memcmp(path + n - m, ending, m) == 0;
}

// Runs the reader of the kind; false when there is none or it refused or found the file damaged.
bool ReadMeshFile(MeshFileKind kind, const char *path, float scale)
{
    switch (kind) {
    case MeshFileKind::k3DS: return qvx7_ImportMeshFrom3DS(path, scale);
    case MeshFileKind::kObj: return qvx7_ImportWavefrontOBJModel(path, scale);
    case MeshFileKind::kLightwave: return qvx7_ImportLightwaveModel(path, 500.0f * scale);
    case MeshFileKind::kCoalesce: return qvx7_ImportCoalesceModel(path, scale);
    case MeshFileKind::kMeshwork: return qvx7_LoadTrianglesFromMeshworkModel(path, scale, false);
    case MeshFileKind::kTextModel: return qvx7_Import_Quorvex_Mdl(path, scale);
    case MeshFileKind::kUnknown: return false;
    }
    return false;
}

}  // namespace

MeshFileKind qvx7_RecogniseMeshFile(const unsigned char *header, unsigned size, const char *path)
{
    if (size > kHeaderBytes) size = kHeaderBytes;
    if (size >= 11 && memcmp(header, "FORM", 4) == 0 && memcmp(header + 8, "LWO", 3) == 0)
        return MeshFileKind::kLightwave;
    if (size == 11 && HeaderIs(header, size, "Quorvex Mdl")) return MeshFileKind::kTextModel;
    if (HeaderIs(header, size, "Coalesce")) return MeshFileKind::kCoalesce;
    if (HeaderIs(header, size, "Mesh\t1\t1")) return MeshFileKind::kMeshwork;
    if (size >= 2 && header[0] == 'M' && header[1] == 'M') return MeshFileKind::k3DS;
    if (EndsWith(path, ".obj")) return MeshFileKind::kObj;
    return MeshFileKind::kUnknown;
}

int qvx7_ImportModelWithAutoDetect(const char *path, float scale)
{
    FILE *file = fopen(path, "rb");
    if (!file) {
        qvx7_ErrorFileNotFound(path);
        return 0;
    }
    unsigned char header[kHeaderBytes] = {};
    unsigned size = (unsigned)fread(header, 1, kHeaderBytes, file);
    fclose(file);

    MeshFileKind kind = qvx7_RecogniseMeshFile(header, size, path);
    if (kind == MeshFileKind::kUnknown) return 0;
    bool accepted = ReadMeshFile(kind, path, scale);
    qvx7_ApplyTriangleUVCoordsToVertices();  // a refused or damaged file may have added some triangles
    if (!accepted) return 0;
    snprintf(gMeshFile, sizeof gMeshFile, "%s", path);
    qvx7_AddFileToLoadedList(qvx7_PathWithoutRoutePath(path));
    return 1;
}
