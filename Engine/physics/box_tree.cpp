// The level's bounding-box tree: the root, the chain of all nodes and its release.
#include "physics/box_tree.h"

#include <cstdlib>
#include <vector>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_lists.h"
#include "physics/physics_globals.h"
#include "runtime/free_chain.h"

// The nodes touched since the last clear; marking walks set the flag only through qvx7_TouchAABBNode.
static std::vector<AABBNode *> gTouchedNodes;

void qvx7_FreeAABBTree(void)
{
    qvx7_MeshChanged();
    qvx7_ClearAABBTouched();  // the list must not name freed nodes
    qvx7_FreeChain(boxTree.next);
    boxTree.children[0] = boxTree.children[1] = nullptr;
    boxSpawnPointer = &boxTree;
    gNumberOfBoxes = 1;
    qvx7_ReleaseAABBColliders();
    qvx7_ForgetAABBTriangleLists();
    // A triangle must never name a released node; the root stays, so those it owns keep it.
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (gTriangles[t].ownerNode != &boxTree) gTriangles[t].ownerNode = nullptr;
}

void qvx7_TouchAABBNode(AABBNode *node)
{
    if (node->touched) return;
    node->touched = 1;
    gTouchedNodes.push_back(node);
}

void qvx7_ClearAABBTouched(void)
{
    for (AABBNode *node : gTouchedNodes) node->touched = 0;
    gTouchedNodes.clear();
}
