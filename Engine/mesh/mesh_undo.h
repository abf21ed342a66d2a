// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles and mesh groups.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"

extern MeshVertex *gUndoVertices[2];
extern MeshEdge *gUndoEdges[2];
extern MeshTriangle *gUndoTriangles[2];
extern MeshGroup *gUndoMGs[2];
extern uint32_t gNumUndoVertices[2], gNumUndoEdges[2], gNumUndoTriangles[2], gNumUndoMGs[2];
extern uint8_t gCurrentUndoArrays;

void qvx7_MakeMeshCopyForUndo(void);
void qvx7_UndoInMesh(void);

// Editor commands.
void qvx7_PushMeshToUndoCache(void);
void qvx7_MeshUndo(void);
