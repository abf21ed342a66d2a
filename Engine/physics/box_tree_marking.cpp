// Marking the nodes of the level's bounding-box tree that a segment or a box reaches: a node whose box
// is missed ends the walk there, so nothing below it is marked.
#include "physics/box_tree_marking.h"

#include "physics/box_tree_boxes.h"
#include "physics/segment_box.h"

void qvx7_RecursiveLineSegmentWorldCollision(AABBNode *node, Vector3 start, Vector3 end, Vector3 *scratch)
{
    if (!node) return;
    float box[6];
    qvx7_NodeBox(node, box);
    if (!qvx7_Collide_linesegment_boundingbox(box, start, end, scratch)) return;
    qvx7_TouchAABBNode(node);
    qvx7_RecursiveLineSegmentWorldCollision(node->children[0], start, end, scratch);
    qvx7_RecursiveLineSegmentWorldCollision(node->children[1], start, end, scratch);
}

void qvx7_RecursiveBoxCollision(AABBNode *node, const float box[6])
{
    if (!node) return;
    float nodeBox[6];
    qvx7_NodeBox(node, nodeBox);
    if (!qvx7_Ix_box_box_aligned(nodeBox, box)) return;
    qvx7_TouchAABBNode(node);
    qvx7_RecursiveBoxCollision(node->children[0], box);
    qvx7_RecursiveBoxCollision(node->children[1], box);
}
