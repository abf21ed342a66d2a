// Globals of the level mesh: its arrays, counts and flags, the undo slots and the editing state.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "mesh/mesh_records.h"
#include "runtime/qvx_types.h"

struct Path;

// Growable arrays addressed by index; an append may move them, so hold indices, never pointers.
extern MeshVertex *gVertices;
extern uint32_t gNumVertices, gVertexArraySize;
extern MeshEdge *gEdges;
extern uint32_t gNumEdges, gEdgeArraySize;
extern MeshTriangle *gTriangles;
extern uint32_t gNumTriangles, gTriangleArraySize;

// Mesh groups (mesh tags), sized to exactly gNumMGs records; null when there is none.
extern MeshGroup *gMGs;
extern uint32_t gNumMGs;
extern int32_t gOpenedMG;  // the group every new vertex joins, -1 for none

extern uint8_t gSendUpdateMeshEvent;  // the mesh-changed flag, cleared by the editor loop

// Moves on with every change of what the level's draw lists are made from: the triangle records and
// their array, the flat corner arrays, the level materials and the box tree, and with every editor
// command a script runs. The running game rebuilds its lists only when it moved or the view did.
extern uint32_t gMeshGeneration;
inline void qvx7_MeshChanged(void) { gMeshGeneration++; }

// Full path of the level's mesh file: the last mesh file an import accepted or that changed the level
// mesh, the text model writer wrote, or a level save kept the mesh in. The level save starts from it
// to choose where the mesh goes (qvx7_ChooseLevelMeshFile). Empty for none.
extern char gMeshFile[1024];
// Full paths of the mesh files an import could not read whole: not opened, refused, read only in
// part (damaged or cut short), or taken out again; each until a later import reads it whole. The level
// save neither writes over nor removes them: each may be the only whole copy of the user's mesh.
// A level load starts it empty.
extern std::vector<std::string> gMeshFilesReadInPart;
// The names (of materials, paths, mesh groups and bones) that an import cut from longer names of its
// file to fit their fields, as the level mesh holds them: a writer would store them in place of the
// file's names, and names that differ only past the cut as one. Forgotten with the mesh file.
extern std::vector<std::string> gMeshNamesCut;

// The free texts of the level's mesh file: its author, date and notes lines, taken from the first text
// model file imported into an empty level mesh and written back by the text model writer. A level load
// starts them empty.
struct MeshFileTexts {
    std::string author, date, notes;
};
extern MeshFileTexts gMeshFileTexts;
// The animations of the level's mesh: what follows the "#Animations" line of the first text model
// file imported into an empty level mesh (or into one that holds none), byte for byte. The text model
// writer writes them back wherever the mesh goes, so that an import or an export does not take them
// from the level. Empty for none read (or none read whole); a level load starts it empty.
extern std::string gMeshFileAnimations;

// Whether the import of `path` (as the import was given it) is in gMeshFilesReadInPart.
bool qvx7_MeshFileReadInPart(const std::string &path);

// What became of a mesh file an import was given.
enum class MeshImportOutcome {
    kReadWhole,
    kReadInPart,  // opened, refused or damaged, yet some of it (a vertex, triangle or path) stays in the level
    kNotOpened,   // not found, could not be opened, its path refused before any open, or nothing of it stays
};
struct MeshFileImport {
    std::string path;  // as the import was given it
    MeshImportOutcome outcome;
};
// The mesh files imports were given, each once with its last outcome: what a level load's script
// loaded, as the load ran it. A level load starts it empty.
extern std::vector<MeshFileImport> gMeshFileImports;

// Records the outcome of an import of `path` here and in gMeshFilesReadInPart.
void qvx7_RecordMeshImport(const std::string &path, MeshImportOutcome outcome);

// The level mesh has gone (a scene clear): its file, that file's texts and animations and the names
// cut from its files are no longer the level's, so that a later save neither chooses that file nor
// carries its animations or texts into another.
// The files read in part stay listed: the save must still leave them alone.
void qvx7_ForgetMeshFile(void);

// The level paths: they are saved and undone with the mesh. None while there is no path; a path's
// number at the command interface is its index + 1.
extern Path *gPaths;
extern uint32_t gNumPaths;

// Hooks that a higher layer installs at start-up, for what a mesh change sets off above the mesh; the
// reset leaves them, and a null hook does nothing.
// The model subsystem's: vertex v is about to be removed, so the level bone jointed on it goes.
extern void (*g_qvx7_RemoveBoneOfVertex)(uint32_t v);
// The renderer's: the whole rebuild of the level from its mesh, after a mesh file replaced it.
extern void (*g_qvx7_RebuildLevel)(void);

// Deep snapshots of the mesh, the level paths and the mesh groups: the two undo slots, the slot that
// holds the mesh as it was while an editor command edits it (mesh_edit_guard.h), and the slot that
// keeps the undo step an action's new snapshot replaced until the action shows it changed the mesh
// (mesh_undo.h).
enum { kMeshEditGuardSlot = 2, kMeshUndoSetAsideSlot = 3, kMeshSnapshotSlots = 4 };
extern MeshVertex *gUndoVertices[kMeshSnapshotSlots];
extern MeshEdge *gUndoEdges[kMeshSnapshotSlots];
extern MeshTriangle *gUndoTriangles[kMeshSnapshotSlots];
extern Path *gUndoPaths[kMeshSnapshotSlots];
extern MeshGroup *gUndoMGs[kMeshSnapshotSlots];
extern uint32_t gNumUndoVertices[kMeshSnapshotSlots], gNumUndoEdges[kMeshSnapshotSlots],
    gNumUndoTriangles[kMeshSnapshotSlots], gNumUndoPaths[kMeshSnapshotSlots], gNumUndoMGs[kMeshSnapshotSlots];
// The author, date, notes and animations of the level mesh with each snapshot: an import taken back
// takes back what it gave them.
extern MeshFileTexts gUndoMeshFileTexts[kMeshSnapshotSlots];
extern std::string gUndoMeshFileAnimations[kMeshSnapshotSlots];
extern uint8_t gCurrentUndoArrays;

extern uint8_t gMovedVertices, gMovedVerticesCheck;  // a run of moves shares one undo snapshot
extern float gSceneBounds[6];                        // the bounds last measured by qvx7_GetMeshBounds__6f

extern float gSnapSize;  // the placement grid step, 4.0 at start

extern Vector3 gFacePos;       // facing reference of triangles that scripts build
extern uint8_t gFaceOut;       // those triangles face away from gFacePos when set
extern uint8_t gDefaultSmooth; // the last smooth-shading choice

// Frees the vertices with their lists, the edges, the triangles, the groups with their lists, the
// level paths and both undo slots; every global above is back at its start value (no arrays until qvx7_MakeMeshArrays).
void qvx7_ResetMeshGlobals(void);
