// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh
// groups, with the mesh's author, date, notes and animations.
#include "mesh/mesh_undo.h"

#include <cstdlib>
#include <cstring>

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

void qvx7_ReleaseUndoSlots(void)
{
    for (int s = 0; s < kMeshSnapshotSlots; s++) qvx7_ReleaseMeshSnapshot(s);
    gCurrentUndoArrays = 0;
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

void qvx7_MakeMeshCopyForUndo(void) { qvx7_TakeMeshSnapshot(gCurrentUndoArrays); }

// Swaps the present state with the current slot and makes the other slot current, so a second undo redoes.
void qvx7_UndoInMesh(void)
{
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
