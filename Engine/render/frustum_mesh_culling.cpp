// Culling the level mesh in the running game: a tree node is visible when neither it nor an ancestor
// lies wholly outside one frustum plane, and every triangle it owns is drawn.
#include "render/frustum_mesh_culling.h"

#include <vector>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_lists.h"
#include "physics/physics_globals.h"
#include "render/frustum_planes.h"

void qvx7_CheckAABBWithPlanesRecursively(AABBNode *node)
{
    if (!node || qvx7_CheckAABBWithPlanes(node)) return;
    qvx7_CheckAABBWithPlanesRecursively(node->children[0]);
    qvx7_CheckAABBWithPlanesRecursively(node->children[1]);
    qvx7_TouchAABBNode(node);
}

const std::vector<uint32_t> &qvx7_VisibleMeshTriangles(void)
{
    qvx7_ClearAABBTouched();
    qvx7_CheckAABBWithPlanesRecursively(&boxTree);
    static std::vector<uint32_t> visible;  // reused from frame to frame
    qvx7_CollectTouchedTriangles(&visible);
    return visible;
}

void qvx7_HandleMeshCulling(void)
{
    qvx7_MeshChanged();
    for (uint32_t t : qvx7_VisibleMeshTriangles()) gTriangles[t].drawn = 1;
}

void qvx7_AddSubCullers(AABBNode *node)
{
    for (AABBNode *child : node->children) {
        if (!child || qvx7_CheckAABBWithPlanes(child)) continue;
        qvx7_AddAABBCollider(child);
        qvx7_AddSubCullers(child);
    }
}
