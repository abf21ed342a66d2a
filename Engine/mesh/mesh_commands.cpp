// Editor command bodies of the level mesh that forward to its operations (the command table raises
// the change flag).
#include "mesh/mesh_commands.h"

#include "mesh/mesh_extrude.h"
#include "mesh/mesh_globals.h"
#include "mesh/mesh_primitives.h"
#include "mesh/mesh_subdivide.h"
#include "mesh/mesh_topology.h"
#include "runtime/result_string.h"

void qvx7_DuplicateMesh(void)
{
    qvx7_DuplicateVertices();
}

void qvx7_InvertMeshFaces(void)
{
    qvx7_InvertFaces();
}

void qvx7_MakeMeshSmoothShaded_b(bool flag) { qvx7_MakeSmooth(flag); }

void qvx7_DeleteMesh_b(bool all)
{
    qvx7_DeleteVertices(all);
}

void qvx7_ExtrudeSelectedMesh_fb(float distance, bool away)
{
    qvx7_ExtrudeSelection(distance, away);
}

void qvx7_MirrorSelectedMesh_3i(int32_t x, int32_t y, int32_t z)
{
    qvx7_MirrorSelection(x != 0, y != 0, z != 0);
}

void qvx7_MeshFaceAwayFromCamera(void)
{
    qvx7_FaceAway();
}

void qvx7_HideFaces_b(bool flag) { qvx7_MakeInvisible2(flag); }

void qvx7_SubdivideMesh(void) { qvx7_SubdividePolys(); }
