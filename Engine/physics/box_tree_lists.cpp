// The level triangles of each box-tree node as lists of indices.
//
// A triangle gets a node only from a build, and every other change moves, deletes or clears records
// (new and copied records get none), so the triangles naming a node never outnumber the node's list.
// When every listed index still holds a triangle naming that node, the list is therefore exactly the
// node's triangles; reading a marked node's list with that check costs only its own length.
#include "physics/box_tree_lists.h"

#include "mesh/mesh_globals.h"
#include "physics/box_tree.h"
#include "physics/segment_tree.h"
#include "physics/physics_globals.h"

static std::vector<uint32_t> gListedTriangles;  // node by node, each node's run in index order
static bool gListsMade = false;

void qvx7_ForgetAABBTriangleLists(void)
{
    qvx7_ForgetSegmentTree();
    gListsMade = false;
    gListedTriangles.clear();
}

// A counting sort of the triangles by node: count, place each node's run, then fill in index order.
static void MakeLists(void)
{
    for (AABBNode *n = &boxTree; n; n = n->next) n->listCount = 0;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (gTriangles[t].ownerNode) gTriangles[t].ownerNode->listCount++;
    uint32_t first = 0;
    for (AABBNode *n = &boxTree; n; n = n->next) {
        n->listFirst = first;
        first += n->listCount;
        n->listCount = 0;
    }
    gListedTriangles.resize(first);
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        AABBNode *n = gTriangles[t].ownerNode;
        if (n) gListedTriangles[n->listFirst + n->listCount++] = t;
    }
    gListsMade = true;
}

// Appends the triangles of node and of its touched descendants; false at the first listed index that
// no longer holds a triangle of its node.
static bool CollectFrom(AABBNode *node, std::vector<uint32_t> *out)
{
    if (!node || !node->touched) return true;
    for (uint32_t i = node->listFirst; i < node->listFirst + node->listCount; i++) {
        const uint32_t t = gListedTriangles[i];
        if (t >= gNumTriangles || gTriangles[t].ownerNode != node) return false;
        out->push_back(t);
    }
    return CollectFrom(node->children[0], out) && CollectFrom(node->children[1], out);
}

// A walk marks a node only when it marked the node's parent, so the marked nodes are found from the
// root through marked children.
void qvx7_CollectTouchedTriangles(std::vector<uint32_t> *out)
{
    out->clear();
    if (gListsMade && CollectFrom(&boxTree, out)) return;
    MakeLists();
    out->clear();
    CollectFrom(&boxTree, out);
}
