// The rebuild of what the running game derives from the level mesh: normals, draw arrays, box tree
// and physics body.
#include "render/level_rebuild.h"

#include "mesh/mesh_rebuild.h"
#include "physics/box_tree_split.h"
#include "physics/level_faces.h"
#include "physics/newton_world.h"
#include "render/mesh_draw_arrays.h"
#include "render/mesh_draw_lists.h"

void qvx7_GenerateLevelFromMesh(void)
{
    qvx7_MakeMeshVertexNormals();
    qvx7_SetupMeshArrays();
    qvx7_SetupMeshMaterialArrays();
    qvx7_BuildLevelBoxTree();
    qvx7_MeshToNewton();
    qvx7_ReportLeftOutLevelFaces();
}

void qvx7_SetupCollisionWorldFromMesh(void)
{
    qvx7_GenerateLevelFromMesh();
}
