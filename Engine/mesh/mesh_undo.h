// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh groups.
#pragma once

void qvx7_MakeMeshCopyForUndo(void);
void qvx7_UndoInMesh(void);

// Frees both snapshots with what they own; slot 0 is the current one again.
void qvx7_ReleaseUndoSlots(void);

// Editor commands.
void qvx7_PushMeshToUndoCache(void);
void qvx7_MeshUndo(void);
