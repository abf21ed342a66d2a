// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh
// groups, with the mesh's author, date, notes and animations.
#include "mesh/mesh_undo.h"

#include <cstdlib>
#include <cstring>
#include <utility>

#include "mesh/mesh_globals.h"
#include "mesh/mesh_groups.h"
#include "mesh/mesh_primitives.h"
#include "mesh/paths.h"
#include "runtime/allocate.h"

// ---------------------------------------------------------------- copies

// A new array holding a copy of `count` records; none when count is 0.
template <class Record>
static Record *CopyRecords(const Record *records, uint32_t count)
{
    if (count == 0) return nullptr;
    Record *copy = qvx7_ReallocateRecords<Record>(nullptr, count, "an undo snapshot of the level mesh");
    memcpy(copy, records, (size_t)count * sizeof(Record));
    return copy;
}

// Gives every vertex its own copy of its group list.
static void OwnVertexLists(MeshVertex *vertices, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++) vertices[i].groups = CopyRecords(vertices[i].groups, vertices[i].numGroups);
}

static void OwnGroupLists(MeshGroup *groups, uint32_t count)
{
    for (uint32_t g = 0; g < count; g++) groups[g].vertices = CopyRecords(groups[g].vertices, groups[g].numVertices);
}

void qvx7_ReleaseMeshSnapshot(int s)
{
    for (uint32_t i = 0; i < gNumUndoVertices[s]; i++) free(gUndoVertices[s][i].groups);
    qvx7_FreePaths(gUndoPaths[s], gNumUndoPaths[s]);
    for (uint32_t g = 0; g < gNumUndoMGs[s]; g++) free(gUndoMGs[s][g].vertices);
    free(gUndoVertices[s]);
    free(gUndoEdges[s]);
    free(gUndoTriangles[s]);
    free(gUndoMGs[s]);
    gUndoVertices[s] = nullptr;
    gUndoEdges[s] = nullptr;
    gUndoTriangles[s] = nullptr;
    gUndoPaths[s] = nullptr;
    gUndoMGs[s] = nullptr;
    gNumUndoVertices[s] = gNumUndoEdges[s] = gNumUndoTriangles[s] = gNumUndoPaths[s] = gNumUndoMGs[s] = 0;
    gUndoMeshFileTexts[s] = MeshFileTexts();
    gUndoMeshFileAnimations[s].clear();
}

// Whether an action's snapshot waits for qvx7_KeepUndoIfMeshChanged, the step it replaced set aside.
static bool gUndoWaitsForChange;

void qvx7_ReleaseUndoSlots(void)
{
    for (int s = 0; s < kMeshSnapshotSlots; s++) qvx7_ReleaseMeshSnapshot(s);
    gCurrentUndoArrays = 0;
    gUndoWaitsForChange = false;
}

// Trades what two slots hold, records and counts, without copying.
static void SwapSnapshots(int a, int b)
{
    std::swap(gUndoVertices[a], gUndoVertices[b]);
    std::swap(gUndoEdges[a], gUndoEdges[b]);
    std::swap(gUndoTriangles[a], gUndoTriangles[b]);
    std::swap(gUndoPaths[a], gUndoPaths[b]);
    std::swap(gUndoMGs[a], gUndoMGs[b]);
    std::swap(gNumUndoVertices[a], gNumUndoVertices[b]);
    std::swap(gNumUndoEdges[a], gNumUndoEdges[b]);
    std::swap(gNumUndoTriangles[a], gNumUndoTriangles[b]);
    std::swap(gNumUndoPaths[a], gNumUndoPaths[b]);
    std::swap(gNumUndoMGs[a], gNumUndoMGs[b]);
    std::swap(gUndoMeshFileTexts[a], gUndoMeshFileTexts[b]);
    std::swap(gUndoMeshFileAnimations[a], gUndoMeshFileAnimations[b]);
}

// ---------------------------------------------------------------- comparison

// What an edit can change of a vertex, an edge, a triangle, a path or a mesh group; the editor's marks
// (selection, scratch, normals made from the places) are no edit.
static bool SameVertex(const MeshVertex &a, const MeshVertex &b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.u == b.u && a.v == b.v && a.visible == b.visible &&
           a.isBoneJoint == b.isBoneJoint && memcmp(a.boneCode, b.boneCode, sizeof a.boneCode) == 0 &&
           memcmp(a.parentBoneCode, b.parentBoneCode, sizeof a.parentBoneCode) == 0 && a.numGroups == b.numGroups &&
           (a.numGroups == 0 || memcmp(a.groups, b.groups, a.numGroups * sizeof *a.groups) == 0);
}

static bool SameEdge(const MeshEdge &a, const MeshEdge &b) { return a.a == b.a && a.b == b.b && a.visible == b.visible; }

static bool SameTriangle(const MeshTriangle &a, const MeshTriangle &b)
{
    for (int k = 0; k < 3; k++)
        if (a.vertices[k] != b.vertices[k] || !(a.u[k] == b.u[k]) || !(a.v[k] == b.v[k])) return false;
    return a.material == b.material && a.hidden == b.hidden && a.visible == b.visible;
}

static bool SamePath(const Path &a, const Path &b)
{
    if (strcmp(a.name, b.name) != 0 || a.owner != b.owner || a.numPoints != b.numPoints) return false;
    for (uint32_t k = 0; k < a.numPoints; k++)
        if (!(a.points[k].x == b.points[k].x && a.points[k].y == b.points[k].y && a.points[k].z == b.points[k].z))
            return false;
    return true;
}

static bool SameGroup(const MeshGroup &a, const MeshGroup &b)
{
    return strcmp(a.name, b.name) == 0 && a.numVertices == b.numVertices &&
           (a.numVertices == 0 || memcmp(a.vertices, b.vertices, a.numVertices * sizeof *a.vertices) == 0);
}

template <class Record>
static bool SameRecords(const Record *a, uint32_t na, const Record *b, uint32_t nb, bool (*same)(const Record &, const Record &))
{
    if (na != nb) return false;
    for (uint32_t i = 0; i < na; i++)
        if (!same(a[i], b[i])) return false;
    return true;
}

// Whether the present mesh, paths and groups are what slot s holds. A NaN counts as a change.
static bool MeshMatchesSnapshot(int s)
{
    return SameRecords(gVertices, gNumVertices, gUndoVertices[s], gNumUndoVertices[s], SameVertex) &&
           SameRecords(gEdges, gNumEdges, gUndoEdges[s], gNumUndoEdges[s], SameEdge) &&
           SameRecords(gTriangles, gNumTriangles, gUndoTriangles[s], gNumUndoTriangles[s], SameTriangle) &&
           SameRecords(gPaths, gNumPaths, gUndoPaths[s], gNumUndoPaths[s], SamePath) &&
           SameRecords(gMGs, gNumMGs, gUndoMGs[s], gNumUndoMGs[s], SameGroup) &&
           gMeshFileTexts.author == gUndoMeshFileTexts[s].author && gMeshFileTexts.date == gUndoMeshFileTexts[s].date &&
           gMeshFileTexts.notes == gUndoMeshFileTexts[s].notes && gMeshFileAnimations == gUndoMeshFileAnimations[s];
}

// ---------------------------------------------------------------- snapshot and undo

void qvx7_TakeMeshSnapshot(int s)
{
    qvx7_ReleaseMeshSnapshot(s);
    gUndoPaths[s] = qvx7_CopyPaths(gPaths, gNumPaths);
    gUndoMGs[s] = CopyRecords(gMGs, gNumMGs);
    OwnGroupLists(gUndoMGs[s], gNumMGs);
    gUndoVertices[s] = CopyRecords(gVertices, gNumVertices);
    OwnVertexLists(gUndoVertices[s], gNumVertices);
    gUndoEdges[s] = CopyRecords(gEdges, gNumEdges);
    gUndoTriangles[s] = CopyRecords(gTriangles, gNumTriangles);
    gNumUndoVertices[s] = gNumVertices;
    gNumUndoEdges[s] = gNumEdges;
    gNumUndoTriangles[s] = gNumTriangles;
    gNumUndoPaths[s] = gNumPaths;
    gNumUndoMGs[s] = gNumMGs;
    gUndoMeshFileTexts[s] = gMeshFileTexts;
    gUndoMeshFileAnimations[s] = gMeshFileAnimations;
}

void qvx7_PutBackMeshSnapshot(int s)
{
    qvx7_DeleteVertices(true);
    qvx7_DeleteAllPaths();
    for (uint32_t g = gNumMGs; g-- > 0;) qvx7_DeleteMG((int32_t)g);

    for (uint32_t i = 0; i < gNumUndoVertices[s]; i++) {
        const MeshVertex &saved = gUndoVertices[s][i];
        uint32_t n = qvx7_NewVertex(saved.x, saved.y, saved.z);
        gVertices[n] = saved;
        gVertices[n].groups = CopyRecords(saved.groups, saved.numGroups);
    }
    gPaths = qvx7_CopyPaths(gUndoPaths[s], gNumUndoPaths[s]);
    gNumPaths = gNumUndoPaths[s];
    gMGs = CopyRecords(gUndoMGs[s], gNumUndoMGs[s]);
    gNumMGs = gNumUndoMGs[s];
    OwnGroupLists(gMGs, gNumMGs);
    for (uint32_t e = 0; e < gNumUndoEdges[s]; e++) {
        uint32_t n = qvx7_NewEdge(0, 0);
        gEdges[n] = gUndoEdges[s][e];
    }
    // The box tree the copies pointed into may have been rebuilt since: they hold no node until the next build.
    for (uint32_t t = 0; t < gNumUndoTriangles[s]; t++) qvx7_AppendTriangleCopy(gUndoTriangles[s][t]);
    gMeshFileTexts = gUndoMeshFileTexts[s];
    gMeshFileAnimations = gUndoMeshFileAnimations[s];
}

void qvx7_MakeMeshCopyForUndo(void)
{
    qvx7_KeepUndoIfMeshChanged();
    qvx7_TakeMeshSnapshot(gCurrentUndoArrays);
}

void qvx7_TakeUndoBeforeAction(void)
{
    qvx7_KeepUndoIfMeshChanged();
    SwapSnapshots(gCurrentUndoArrays, kMeshUndoSetAsideSlot);
    qvx7_TakeMeshSnapshot(gCurrentUndoArrays);
    gUndoWaitsForChange = true;
}

bool qvx7_MeshChangedSinceAction(void)
{
    return !gUndoWaitsForChange || !MeshMatchesSnapshot(gCurrentUndoArrays);
}

bool qvx7_KeepUndoIfMeshChanged(void)
{
    if (!gUndoWaitsForChange) return true;
    gUndoWaitsForChange = false;
    const bool changed = !MeshMatchesSnapshot(gCurrentUndoArrays);
    if (!changed) SwapSnapshots(gCurrentUndoArrays, kMeshUndoSetAsideSlot);
    qvx7_ReleaseMeshSnapshot(kMeshUndoSetAsideSlot);
    return changed;
}

// Swaps the present state with the current slot and makes the other slot current, so a second undo redoes.
void qvx7_UndoInMesh(void)
{
    qvx7_KeepUndoIfMeshChanged();
    int s = gCurrentUndoArrays;
    qvx7_TakeMeshSnapshot(1 - s);
    qvx7_PutBackMeshSnapshot(s);
    gCurrentUndoArrays = (uint8_t)(1 - s);
}

void qvx7_PushMeshToUndoCache(void) { qvx7_MakeMeshCopyForUndo(); }

// A run of keypad moves still held through the undo goes on as a new run: its first move takes its
// own snapshot, so the next undo takes back that run and not the one just undone.
void qvx7_MeshUndo(void)
{
    qvx7_UndoInMesh();
    gMovedVertices = gMovedVerticesCheck = 0;
}
