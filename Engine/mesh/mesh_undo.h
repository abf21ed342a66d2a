// The level mesh's two-slot undo: deep snapshots of vertices, edges, triangles, level paths and mesh groups.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"
#include "scene/path_records.h"

extern MeshVertex *gUndoVertices[2];
extern MeshEdge *gUndoEdges[2];
extern MeshTriangle *gUndoTriangles[2];
extern Path *gUndoPaths[2];
extern MeshGroup *gUndoMGs[2];
extern uint32_t gNumUndoVertices[2], gNumUndoEdges[2], gNumUndoTriangles[2], gNumUndoPaths[2], gNumUndoMGs[2];
extern uint8_t gCurrentUndoArrays;

void qvx7_MakeMeshCopyForUndo(void);
void qvx7_UndoInMesh(void);

// Editor commands.
void qvx7_PushMeshToUndoCache(void);
void qvx7_MeshUndo(void);
