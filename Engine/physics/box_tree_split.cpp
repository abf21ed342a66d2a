// Building the level's bounding-box tree: the root around every level triangle, split recursively.
#include "physics/box_tree_split.h"

#include <cassert>
#include <cstdlib>
#include <vector>

#include "mesh/mesh_globals.h"
#include "physics/box_tree_boxes.h"
#include "physics/box_tree_lists.h"
#include "physics/level_faces.h"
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
    taking.reserve(node->triangleCount > 0 ? (size_t)node->triangleCount : 0);  // those of the node, at most
    for (uint32_t t = 0; t < gNumTriangles; t++)
        if (!gTriangles[t].drawn && gTriangles[t].ownerNode == node) taking.push_back(t);
    std::vector<uint32_t> scratch(taking.size());
    SplitNode(node, taking.data(), taking.size(), scratch.data());
}

// The box starts as the point of corner a and is widened by corners b and then c.
static void ComputeTriangleBounds(MeshTriangle &t)
{
    const MeshVertex &a = gVertices[t.vertices[0]];
    float *box = t.bounds;
    box[0] = box[3] = a.x;
    box[1] = box[4] = a.y;
    box[2] = box[5] = a.z;
    for (int k = 1; k < 3; k++) {
        const MeshVertex &c = gVertices[t.vertices[k]];
        const float p[3] = {c.x, c.y, c.z};
        for (int axis = 0; axis < 3; axis++) {
            if (p[axis] < box[axis]) box[axis] = p[axis];
            if (p[axis] > box[axis + 3]) box[axis + 3] = p[axis];
        }
    }
}

void qvx7_BuildLevelBoxTree(void)
{
    qvx7_MeshChanged();
    qvx7_FreeAABBTree();
    boxTree.triangleCount = 0;
    uint32_t first = gNumTriangles;  // the first solid face
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        MeshTriangle &tri = gTriangles[t];
        tri.ownerNode = nullptr;
        if (!qvx7_IsSolidLevelFace(tri)) continue;
        ComputeTriangleBounds(tri);
        tri.ownerNode = &boxTree;
        boxTree.triangleCount++;
        if (first == gNumTriangles) first = t;
    }
    if (first == gNumTriangles) return;
    for (int axis = 0; axis < 3; axis++) {
        boxTree.min[axis] = gTriangles[first].bounds[axis];
        boxTree.max[axis] = gTriangles[first].bounds[axis + 3];
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        gTriangles[t].drawn = 0;
        if (!gTriangles[t].ownerNode) continue;
        const float *box = gTriangles[t].bounds;
        for (int axis = 0; axis < 3; axis++) {
            if (box[axis] < boxTree.min[axis]) boxTree.min[axis] = box[axis];
            if (box[axis + 3] > boxTree.max[axis]) boxTree.max[axis] = box[axis + 3];
        }
    }
    gCurTreeDepth = 0;
    qvx7_SubDevideAABB(&boxTree);
}
