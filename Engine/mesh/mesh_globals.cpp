// The level mesh's global arrays, counts and flags.
#include "mesh/mesh_globals.h"

MeshVertex *gVertices = nullptr;
uint32_t gNumVertices = 0, gVertexArraySize = 0;
MeshEdge *gEdges = nullptr;
uint32_t gNumEdges = 0, gEdgeArraySize = 0;
MeshTriangle *gTriangles = nullptr;
uint32_t gNumTriangles = 0, gTriangleArraySize = 0;

MeshGroup *gMGs = nullptr;
uint32_t gNumMGs = 0;
int32_t gOpenedMG = -1;

uint8_t gSendUpdateMeshEvent = 0;
