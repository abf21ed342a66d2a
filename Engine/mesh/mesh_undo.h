// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh
// groups, with the mesh's author, date, notes and animations.
#pragma once

// A snapshot of the present mesh, paths and mesh groups into slot s (what the slot held is freed); the
// present state replaced by a copy of slot s (the slot keeps it); slot s freed.
void qvx7_TakeMeshSnapshot(int s);
void qvx7_PutBackMeshSnapshot(int s);
void qvx7_ReleaseMeshSnapshot(int s);

void qvx7_MakeMeshCopyForUndo(void);
void qvx7_UndoInMesh(void);

// Frees every snapshot with what it owns; undo slot 0 is the current one again.
void qvx7_ReleaseUndoSlots(void);

// Editor commands.
void qvx7_PushMeshToUndoCache(void);
void qvx7_MeshUndo(void);
