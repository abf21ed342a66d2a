// Globals of the level mesh and their reset.
#include "mesh/mesh_globals.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_undo.h"
#include "mesh/paths.h"

// Holds the level mesh's shared state: growable arrays of vertices, edges and triangles with
// counts and capacities, mesh groups, paths, undo snapshot slots, editor settings and the record
// of mesh file imports. qvx7_ResetMeshGlobals returns it to its starting state, deleting vertices
// and groups through their own operations before the arrays are freed and the undo slots released.
// qvx7_RecordMeshImport keeps the list of files read in part in step with each path's latest
// import outcome.
MeshVertex *gVertices = nullptr;
uint32_t gNumVertices = 0, gVertexArraySize = 0;
MeshEdge *gEdges = nullptr;
uint32_t gNumEdges = 0, gEdgeArraySize = 0;
MeshTriangle *gTriangles = nullptr;
uint32_t gMeshGeneration;
uint32_t gNumTriangles = 0, gTriangleArraySize = 0;

MeshGroup *gMGs = nullptr;
uint32_t gNumMGs = 0;
int32_t gOpenedMG = -1;

uint8_t gSendUpdateMeshEvent = 0;

MeshVertex *gUndoVertices[kMeshSnapshotSlots];
MeshEdge *gUndoEdges[kMeshSnapshotSlots];
MeshTriangle *gUndoTriangles[kMeshSnapshotSlots];
Path *gPaths;
uint32_t gNumPaths;
void (*g_qvx7_RemoveBoneOfVertex)(uint32_t v) = nullptr;
void (*g_qvx7_RebuildLevel)(void) = nullptr;
Path *gUndoPaths[kMeshSnapshotSlots];
MeshFileTexts gUndoMeshFileTexts[kMeshSnapshotSlots];
std::string gUndoMeshFileAnimations[kMeshSnapshotSlots];
MeshGroup *gUndoMGs[kMeshSnapshotSlots];
uint32_t gNumUndoVertices[kMeshSnapshotSlots], gNumUndoEdges[kMeshSnapshotSlots],
    gNumUndoTriangles[kMeshSnapshotSlots], gNumUndoPaths[kMeshSnapshotSlots], gNumUndoMGs[kMeshSnapshotSlots];
uint8_t gCurrentUndoArrays = 0;

uint8_t gMovedVertices = 0, gMovedVerticesCheck = 0;
float gSceneBounds[6];

float gSnapSize = 4.0f;

Vector3 gFacePos = {0.0f, 0.0f, 0.0f};
uint8_t gFaceOut = 0;
uint8_t gDefaultSmooth = 0;
char gMeshFile[1024] = "";
std::vector<std::string> gMeshFilesReadInPart;
std::vector<MeshFileImport> gMeshFileImports;
std::vector<std::string> gMeshNamesCut;
MeshFileTexts gMeshFileTexts;
std::string gMeshFileAnimations;

void qvx7_ResetMeshGlobals(void)
{
    qvx7_DeleteVertices(true);
    // Counts down from gNumMGs - 1 to 0; testing g-- > 0 stops after index 0 without wrapping the
    // unsigned counter.
    for (uint32_t g = gNumMGs; g-- > 0;) qvx7_DeleteMG((int32_t)g);
    qvx7_FreeMeshArrays();
    qvx7_DeleteAllPaths();
    gOpenedMG = -1;
    gSendUpdateMeshEvent = 0;

    qvx7_ReleaseUndoSlots();
    gMovedVertices = gMovedVerticesCheck = 0;
    memset(gSceneBounds, 0, sizeof gSceneBounds);

    // These values match the initializers above, so a reset level starts with the same settings as
    // a fresh start.
    gSnapSize = 4.0f;
    gFacePos = {0.0f, 0.0f, 0.0f};
    gFaceOut = 0;
    gDefaultSmooth = 0;
    qvx7_ForgetMeshFile();
    gMeshFilesReadInPart.clear();
    gMeshFileImports.clear();
}

void qvx7_ForgetMeshFile(void)
{
    // Clearing the first character is enough to make gMeshFile an empty string.
    gMeshFile[0] = '\0';
    gMeshFileTexts = MeshFileTexts();
    gMeshFileAnimations.clear();
    gMeshNamesCut.clear();
}

bool qvx7_MeshFileReadInPart(const std::string &path)
{
    return std::find(gMeshFilesReadInPart.begin(), gMeshFilesReadInPart.end(), path) != gMeshFilesReadInPart.end();
}

void qvx7_RecordMeshImport(const std::string &path, MeshImportOutcome outcome)
{
    // For example, a path read in part is listed once; a later whole read removes it, and a
    // repeated partial read does not list it twice.
    const bool whole = outcome == MeshImportOutcome::kReadWhole;
    auto listed = std::find(gMeshFilesReadInPart.begin(), gMeshFilesReadInPart.end(), path);
    if (whole && listed != gMeshFilesReadInPart.end()) gMeshFilesReadInPart.erase(listed);
    if (!whole && listed == gMeshFilesReadInPart.end()) gMeshFilesReadInPart.push_back(path);
    // Each path keeps one import entry: a repeated import overwrites its outcome instead of
    // appending.
    for (MeshFileImport &import : gMeshFileImports)
        if (import.path == path) {
            import.outcome = outcome;
            return;
        }
    gMeshFileImports.push_back({path, outcome});
}
