// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh
// groups, with the mesh's author, date, notes and animations.
#pragma once

// A snapshot of the present mesh, paths and mesh groups into slot s (what the slot held is freed); the
// present state replaced by a copy of slot s (the slot keeps it); slot s freed.
void qvx7_TakeMeshSnapshot(int s);
void qvx7_PutBackMeshSnapshot(int s);
void qvx7_ReleaseMeshSnapshot(int s);

// The undo step of an edit: a snapshot of the mesh as it is before the edit.
void qvx7_MakeMeshCopyForUndo(void);
// The undo step of an action that may change nothing (a key, a click or a drag step with nothing it
// could act on): the snapshot is taken as above, and qvx7_KeepUndoIfMeshChanged, called once the
// action is done, keeps it only when the mesh now differs from it; otherwise the undo step it
// replaced comes back, so one Ctrl+Z still takes back the last real edit. The keep returns whether
// the mesh changed, true when no such snapshot waits.
void qvx7_TakeUndoBeforeAction(void);
bool qvx7_KeepUndoIfMeshChanged(void);
// Whether the mesh now differs from the waiting snapshot, which stays waiting; true when none waits.
bool qvx7_MeshChangedSinceAction(void);
void qvx7_UndoInMesh(void);

// Frees every snapshot with what it owns; undo slot 0 is the current one again.
void qvx7_ReleaseUndoSlots(void);

// Editor commands.
void qvx7_PushMeshToUndoCache(void);
void qvx7_MeshUndo(void);
