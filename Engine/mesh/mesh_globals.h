// The level mesh's global arrays, counts and flags.
#pragma once

#include <cstdint>

#include "mesh/mesh_records.h"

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
