// Building the level's bounding-box tree below a node by splitting it recursively.
#include "physics/box_tree_split.h"

#include <cassert>
#include <cstdlib>
#include <vector>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_boxes.h"
#include "physics/box_tree_lists.h"
#include "physics/physics_globals.h"
#include "runtime/allocate.h"

static const int32_t kMostTrianglesInLeaf = 10;

// A new node linked at the end of the chain of all nodes, with no box, children or triangles yet.
static AABBNode *AppendNode(AABBNode *parent)
{
    AABBNode *node = qvx7_AllocateRecords<AABBNode>(1, "a node of the level's box tree");
    node->parent = parent;
    boxSpawnPointer->next = node;
    boxSpawnPointer = node;
    gNumberOfBoxes++;
    return node;
}

// x, then y or z only when strictly longer than the best so far: ties keep the earlier axis.
static int LongestAxis(const AABBNode *node)
{
    int axis = 0;
    float best = node->max[0] - node->min[0];
    for (int a = 1; a < 3; a++) {
        float extent = node->max[a] - node->min[a];
        if (extent > best) {
            best = extent;
            axis = a;
        }
    }
    return axis;
}

// Grows a child's running box by a triangle's box; the first triangle sets it.
static void GrowChildBox(AABBNode *child, const float bounds[6])
{
    for (int axis = 0; axis < 3; axis++) {
        if (child->triangleCount == 1 || bounds[axis] < child->min[axis]) child->min[axis] = bounds[axis];
        if (child->triangleCount == 1 || bounds[axis + 3] > child->max[axis]) child->max[axis] = bounds[axis + 3];
    }
}

// Splits node, whose taking-part triangles are tris[0 .. count) in index order. On return the
// triangles that went to the lower child lead tris, those of the upper child follow them, so each
// child's triangles form a run in index order for its own split. upper is scratch room for count
// indices, free again once the runs are written back.
static void SplitNode(AABBNode *node, uint32_t *tris, size_t count, uint32_t *upper)
{
    AABBNode *lower = AppendNode(node), *higher = AppendNode(node);
    node->children[0] = lower;
    node->children[1] = higher;

    const int axis = LongestAxis(node);
    const float mid = (float)((double)node->min[axis] + 0.5 * ((double)node->max[axis] - (double)node->min[axis]));
    float box[6], lowerHalf[6], upperHalf[6];
    qvx7_NodeBox(node, box);
    for (int i = 0; i < 6; i++) lowerHalf[i] = upperHalf[i] = box[i];
    lowerHalf[axis + 3] = mid;
    upperHalf[axis] = mid;

    size_t numLower = 0, numUpper = 0;
    for (size_t i = 0; i < count; i++) {
        MeshTriangle &t = gTriangles[tris[i]];
        AABBNode *child;
        if (qvx7_AABBinAABB(t.bounds, lowerHalf)) {
            child = lower;
            tris[numLower++] = tris[i];
        } else if (qvx7_AABBinAABB(t.bounds, upperHalf)) {
            child = higher;
            upper[numUpper++] = tris[i];
        } else {
            t.drawn = 1;  // crosses the midplane: stays here
            continue;
        }
        t.ownerNode = child;
        child->triangleCount++;
        node->triangleCount--;
        GrowChildBox(child, t.bounds);
    }
    for (size_t i = 0; i < numUpper; i++) tris[numLower + i] = upper[i];

    AABBNode *const made[2] = {lower, higher};
    uint32_t *const runs[2] = {tris, tris + numLower};
    for (int c = 0; c < 2; c++) {
        AABBNode *child = made[c];
        child->depth = gCurTreeDepth;
        if (child->triangleCount == 0) node->children[c] = nullptr;  // stays in the chain
    }
    for (int c = 0; c < 2; c++) {
        AABBNode *child = made[c];
        float childBox[6];
        qvx7_NodeBox(child, childBox);
        // A child as big as its node would split the same way again for ever (a node shrunk to a
        // point, or halves that rounding cannot part): it stays a leaf.
        if (child->triangleCount > kMostTrianglesInLeaf && !qvx7_EqualAABBs(childBox, box))
            SplitNode(child, runs[c], (size_t)child->triangleCount, upper);
    }
}

void qvx7_SubDevideAABB(AABBNode *node)
{
    assert(node);
    qvx7_ForgetAABBTriangleLists();
    std::vector<uint32_t> taking;
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (!gTriangles[t].drawn && gTriangles[t].ownerNode == node) taking.push_back(t);
    std::vector<uint32_t> scratch(taking.size());
    SplitNode(node, taking.data(), taking.size(), scratch.data());
}
