// The level's bounding-box tree: its node record, the root and the chain of all nodes.
#pragma once

#include <cstdint>

// One node. The root is the static record boxTree; every other node is allocated when its parent is
// split and lives until the next rebuild or free of the tree.
struct AABBNode {
    float min[3];            // lower corner x, y, z
    float max[3];            // upper corner x, y, z
    uint8_t touched;         // reached by the last marking walk (segment, box or view volume)
    int32_t triangleCount;   // level triangles whose ownerNode is this node
    int32_t depth;           // depth mark, the build's depth counter (always 0)
    AABBNode *next;          // next node of the chain of all nodes, which starts at the root
    AABBNode *children[2];   // lower and upper half of the split axis; null when not split or empty
    AABBNode *parent;        // the node split to make this one; null for the root
    uint32_t listFirst;      // where the node's triangles start in the triangle lists (box_tree_lists)
    uint32_t listCount;      // how many the lists hold for it
};

// The node's box as six floats (min x, y, z, max x, y, z), the form the box tests take.
inline void qvx7_NodeBox(const AABBNode *node, float box[6])
{
    for (int axis = 0; axis < 3; axis++) {
        box[axis] = node->min[axis];
        box[axis + 3] = node->max[axis];
    }
}

// Frees every node chained after the root and clears the root's next and child links, keeping its box
// and triangle count; one node is counted and the spawn point is the root again. Level triangles lose
// their ownerNode and the gathered node list is emptied, since the nodes they named are gone.
void qvx7_FreeAABBTree(void);

// Sets touched on the node and remembers it, so that the clear costs only what was marked.
void qvx7_TouchAABBNode(AABBNode *node);

// Clears touched in every node of the chain, as each marking walk does first: only the nodes touched
// since the last clear hold it.
void qvx7_ClearAABBTouched(void);
