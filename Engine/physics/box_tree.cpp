// The level's bounding-box tree: the root, the chain of all nodes and its release.
#include "physics/box_tree.h"

#include <cstdlib>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_lists.h"
#include "physics/physics_globals.h"

void qvx7_FreeAABBTree(void)
{
    AABBNode *node = boxTree.next;
    while (node) {
        AABBNode *next = node->next;
        free(node);
        node = next;
    }
    boxTree.next = nullptr;
    boxTree.children[0] = boxTree.children[1] = nullptr;
    boxSpawnPointer = &boxTree;
    gNumberOfBoxes = 1;
    qvx7_ReleaseAABBColliders();
    qvx7_ForgetAABBTriangleLists();
    // A triangle must never name a released node; the root stays, so those it owns keep it.
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (gTriangles[t].ownerNode != &boxTree) gTriangles[t].ownerNode = nullptr;
}

void qvx7_ClearAABBTouched(void)
{
    for (AABBNode *node = &boxTree; node; node = node->next) node->touched = 0;
}
