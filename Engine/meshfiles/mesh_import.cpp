// The mesh import: recognising a file's kind and handing it to its reader.
#include "meshfiles/mesh_import.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "mesh/mesh_edit_guard.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "mesh/mesh_uv.h"
#include "meshfiles/3ds_file.h"
#include "meshfiles/coalesce_file.h"
#include "meshfiles/lwo_file.h"
#include "meshfiles/mesh_file_paths.h"
#include "meshfiles/meshwork_file.h"
#include "meshfiles/obj_file.h"
#include "meshfiles/text_model_file.h"
#include "model/model_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"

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

// What the level mesh holds; a reader only ever appends to it.
struct MeshCounts {
    uint32_t vertices, edges, triangles, materials;

    uint32_t groups, paths;

    static MeshCounts Now() { return {gNumVertices, gNumEdges, gNumTriangles, gNumMaterials, gNumMGs, gNumPaths}; }
    bool operator==(const MeshCounts &o) const
    {
        return vertices == o.vertices && edges == o.edges && triangles == o.triangles && materials == o.materials;
    }
};

// Why a file was not read whole, or gave no triangle; null when there is nothing to say. A text
// model file is this program's own, and a mesh of points and edges alone is a fair one.
const char *WhyNotRead(MeshFileKind kind, bool accepted, const MeshCounts &before, const MeshCounts &after)
{
    if (!accepted)
        return before == after ? "-- The mesh file is damaged or not of its kind; nothing was imported:"
                               : "-- The mesh file is damaged; what could be read was imported:";
    const bool noTriangle = before.triangles == after.triangles && kind != MeshFileKind::kTextModel;
    return noTriangle ? "-- No triangle was read from the mesh file:" : nullptr;
}

// Whether the vertices and the triangles a reader appended hold places and texture coordinates an
// editor command could leave (mesh_edit_guard.h), and its paths points a path may have
// (qvx7_PathPointPlaceUsable). A file may hold numbers that are not finite or are far out, or a scale
// may take its coordinates there; the level could not save them, or later edits and reads of the mesh
// would start from them.
bool AppendedNumbersUsable(const MeshCounts &before)
{
    for (uint32_t i = before.vertices; i < gNumVertices; i++)
        if (!qvx7_MeshVertexUsable(gVertices[i])) return false;
    for (uint32_t t = before.triangles; t < gNumTriangles; t++)
        if (!qvx7_MeshTriangleUVsUsable(gTriangles[t])) return false;
    for (uint32_t p = before.paths; p < gNumPaths; p++)
        for (uint32_t k = 0; k < gPaths[p].numPoints; k++) {
            const PathPoint &point = gPaths[p].points[k];
            if (!qvx7_PathPointPlaceUsable(point.x, point.y, point.z)) return false;
        }
    return true;
}

// Takes out what a reader appended: its vertices with their edges, triangles, bones and group
// memberships, its mesh groups and its paths. Its materials stay, unused.
void TakeOutAppended(const MeshCounts &before)
{
    std::vector<uint8_t> gone(gNumVertices, 0);
    for (uint32_t i = before.vertices; i < gNumVertices; i++) gone[i] = 1;
    qvx7_DeleteFlaggedVertices(gone);
    while (gNumTriangles > before.triangles) qvx7_DeleteTriangle(int32_t(gNumTriangles - 1));
    while (gNumEdges > before.edges) qvx7_DeleteEdge(int32_t(gNumEdges - 1));
    while (gNumMGs > before.groups) qvx7_DeleteMG(int32_t(gNumMGs - 1));
    while (gNumPaths > before.paths) qvx7_DeletePath(int32_t(gNumPaths - 1));
    if (g_qvx7_RebuildLevel) g_qvx7_RebuildLevel();
}

// The author, date, notes and animations that a text model file gives the level mesh: an import that
// brought nothing puts them back as they were.
struct MeshFileHead {
    MeshFileTexts texts = gMeshFileTexts;
    std::string animations = gMeshFileAnimations;

    void PutBack() const
    {
        gMeshFileTexts = texts;
        gMeshFileAnimations = animations;
    }
};

}  // namespace

uint32_t gMeshFilesWithContentsNotKept = 0;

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

bool qvx7_ImportTakesExportAs(MeshFileKind kind, const std::string &head, const char *path)
{
    const unsigned size = head.size() < kHeaderBytes ? (unsigned)head.size() : (unsigned)kHeaderBytes;
    if (qvx7_RecogniseMeshFile(reinterpret_cast<const unsigned char *>(head.data()), size, path) == kind) return true;
    qvx7_MessageAboutQuotedObject(kind == MeshFileKind::kObj
                                      ? "-- Not written: the import takes only a name ending in \".obj\" for an OBJ file:"
                                      : "-- Not written: the import would not take a file of this name for the kind written:",
                                  path);
    return false;
}

namespace {

MeshImportOutcome ImportModel(const char *path, float scale)
{
    if (!std::isfinite(scale)) {
        qvx7_MessageAboutQuotedObject("-- A mesh file cannot be imported at a scale that is not finite:", path);
        return MeshImportOutcome::kReadInPart;
    }
    FILE *file = fopen(path, "rb");
    if (!file) {
        qvx7_ErrorFileNotFound(path);
        return MeshImportOutcome::kNotOpened;
    }
    unsigned char header[kHeaderBytes] = {};
    unsigned size = (unsigned)fread(header, 1, kHeaderBytes, file);
    fclose(file);

    MeshFileKind kind = qvx7_RecogniseMeshFile(header, size, path);
    if (size == 0 || kind == MeshFileKind::kUnknown) {
        qvx7_MessageAboutQuotedObject(size == 0 ? "-- The mesh file is empty:" : "-- Not a mesh file of a kind the import knows:",
                                      path);
        return MeshImportOutcome::kReadInPart;
    }
    const MeshCounts before = MeshCounts::Now();
    const MeshFileHead head;
    const uint32_t refusalsTold = qvx7_MeshFileRefusalsTold();
    const bool accepted = ReadMeshFile(kind, path, scale);
    if (!AppendedNumbersUsable(before)) {
        TakeOutAppended(before);
        head.PutBack();
        qvx7_MessageAboutQuotedObject(
            "-- The mesh file holds numbers that are not finite or are beyond 1000000 at this scale; nothing was imported:",
            path);
        return MeshImportOutcome::kReadInPart;
    }
    qvx7_ApplyTriangleUVCoordsToVertices();  // a refused or damaged file may have added some triangles
    const MeshCounts after = MeshCounts::Now();
    if (!accepted && before == after) head.PutBack();
    // What a damaged file added stays in the level mesh, so the level must keep a mesh file for it.
    if (accepted || !(before == after)) {
        snprintf(gMeshFile, sizeof gMeshFile, "%s", path);
        qvx7_AddFileToLoadedList(qvx7_PathWithoutRoutePath(path));
    }
    const char *why = WhyNotRead(kind, accepted, before, after);
    if (why && qvx7_MeshFileRefusalsTold() == refusalsTold) qvx7_MessageAboutQuotedObject(why, path);
    return accepted ? MeshImportOutcome::kReadWhole : MeshImportOutcome::kReadInPart;
}

}  // namespace

int qvx7_ImportModelWithAutoDetect(const char *path, float scale)
{
    const MeshCounts before = MeshCounts::Now();
    MeshImportOutcome outcome = ImportModel(path, scale);
    if (!path) return 0;
    // A file that gave the level nothing it could show (no vertex, triangle or path) is, to the level,
    // one that could not be opened: a save keeps the script that loads it rather than dropping the
    // load, so that the file, once repaired, is the level's again.
    const MeshCounts after = MeshCounts::Now();
    const bool addedNothing =
        after.vertices == before.vertices && after.triangles == before.triangles && after.paths == before.paths;
    if (outcome == MeshImportOutcome::kReadInPart && addedNothing) outcome = MeshImportOutcome::kNotOpened;
    qvx7_RecordMeshImport(path, outcome);
    return outcome == MeshImportOutcome::kReadWhole ? 1 : 0;
}
