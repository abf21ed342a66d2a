// Short paths to the leaves of Bullet's tree of moving boxes.
//
// Bullet puts a new or moved box next to the nearest box it finds going down from the root. Bodies
// made and placed one beside the last, as a level script places a row of objects, hang each under
// the one before, and the row becomes a chain: at 10,000 bodies the boxes lay 18 levels deep on
// average where a balanced tree has 14, and up to 62. Every insert, move and pair search walks
// such a path. When a box the kit has just put in lies deeper than a balanced tree of the whole
// would allow, the smallest subtree above it that is too deep for the boxes it holds is built again
// balanced, from its own nodes; a subtree built so stays balanced until many boxes have come in.
// The whole tree's rebuild, as bodies come in, is here too: Bullet's own where it can measure the
// boxes, this halving where they lie too far apart for it.
#include "platform/physics/kit_internal.h"

namespace {

int depthOf(const btDbvtNode *node)
{
    int depth = 0;
    for (; node->parent; node = node->parent)
        depth++;
    return depth;
}

int floorLog2(int n)
{
    int log = 0;
    while (n >>= 1)
        log++;
    return log;
}

// The deepest a box may lie under a subtree of `leaves` boxes: half again the depth of a balanced
// tree, and a little more for small trees.
int allowedDepth(int leaves) { return floorLog2(leaves) * 3 / 2 + 2; }

// The subtree's leaves and, last, its inner nodes in an order that takes the subtree's top node
// from the back first.
void takeApart(btDbvtNode *top, std::vector<btDbvtNode *> &leaves, std::vector<btDbvtNode *> &inner)
{
    std::vector<btDbvtNode *> stack{top};
    while (!stack.empty()) {
        btDbvtNode *node = stack.back();
        stack.pop_back();
        if (node->isleaf()) {
            leaves.push_back(node);
            continue;
        }
        inner.push_back(node);
        stack.push_back(node->childs[0]);
        stack.push_back(node->childs[1]);
    }
    std::swap(inner.front(), inner.back());
}

int leavesBelow(const btDbvtNode *node)
{
    if (node->isleaf())
        return 1;
    int leaves = 0;
    std::vector<const btDbvtNode *> stack{node};
    while (!stack.empty()) {
        const btDbvtNode *n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves++;
            continue;
        }
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
    }
    return leaves;
}

// Halves the leaves at the median of their centres along the axis the centres spread most on, down
// to single leaves; each halving takes the next inner node from the back.
btDbvtNode *build(btDbvtNode **begin, btDbvtNode **end, std::vector<btDbvtNode *> &inner, btDbvtNode *parent)
{
    if (end - begin == 1) {
        (*begin)->parent = parent;
        return *begin;
    }
    btVector3 lo = (*begin)->volume.Center(), hi = lo;
    for (btDbvtNode **l = begin + 1; l < end; l++) {
        lo.setMin((*l)->volume.Center());
        hi.setMax((*l)->volume.Center());
    }
    const int axis = (hi - lo).maxAxis();
    btDbvtNode **middle = begin + (end - begin) / 2;
    // A centre that is not a number sorts last, so that the order stays an order.
    auto key = [axis](const btDbvtNode *n) {
        const btScalar c = n->volume.Center()[axis];
        return c == c ? c : SIMD_INFINITY;
    };
    std::nth_element(begin, middle, end, [&key](const btDbvtNode *a, const btDbvtNode *b) { return key(a) < key(b); });
    btDbvtNode *node = inner.back();
    inner.pop_back();
    node->parent = parent;
    node->childs[0] = build(begin, middle, inner, node);
    node->childs[1] = build(middle, end, inner, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Bullet's own rebuild (optimizeTopDown) measures boxes in floats: it joins, bottom-up, the pair
// whose joint box has the least edge product (plus edges) below the largest float, and splits
// top-down at the centre of the boxes, (min + max) / 2, by the sign of a dot product. Boxes so far
// apart that a box around some of them has an edge product beyond the largest float leave it no
// pair to join: it joins the slot before its array, which links a stray node into the tree and
// frees a live one, a double free later. Centres beyond the largest float make the dot products NaN
// (infinity times 0): a split then counts boxes on both sides but moves them all to one, and the
// rebuild recurses without end. Its rebuild is safe when every corner is within a quarter of the
// largest float (centres and their differences stay finite) and the box around all of them has a
// finite measure (every joint box inside it has a smaller one).
bool bulletCanRebuild(const std::vector<btDbvtNode *> &leaves)
{
    const btScalar limit = SIMD_INFINITY / 4;
    btVector3 lo(limit, limit, limit), hi = -lo;
    for (const btDbvtNode *leaf : leaves) {
        const btVector3 &mi = leaf->volume.Mins(), &mx = leaf->volume.Maxs();
        for (int i = 0; i < 3; i++)
            if (!(std::fabs(mi[i]) <= limit && std::fabs(mx[i]) <= limit))  // NaN fails too
                return false;
        lo.setMin(mi);
        hi.setMax(mx);
    }
    const btVector3 edges = hi - lo;
    return edges.x() * edges.y() * edges.z() + edges.x() + edges.y() + edges.z() < SIMD_INFINITY;
}

}  // namespace

void kitcore::rebuildTree(btDbvt &tree, int bottomUpLeaves)
{
    if (!tree.m_root || tree.m_root->isleaf())
        return;
    std::vector<btDbvtNode *> leaves, inner;
    takeApart(tree.m_root, leaves, inner);
    if (bulletCanRebuild(leaves))
        tree.optimizeTopDown(bottomUpLeaves);
    else
        tree.m_root = build(leaves.data(), leaves.data() + leaves.size(), inner, nullptr);
}

void kitcore::shortenPathTo(btDbvt &tree, btDbvtNode *leaf)
{
    if (depthOf(leaf) <= allowedDepth(tree.m_leaves))
        return;
    // Up from the leaf to the first subtree that holds it deeper than its own size allows; at the
    // latest the whole tree does.
    btDbvtNode *top = leaf;
    int leaves = 1, height = 0;
    while (top->parent) {
        btDbvtNode *parent = top->parent;
        leaves += leavesBelow(parent->childs[parent->childs[0] == top ? 1 : 0]);
        top = parent;
        height++;
        if (height > allowedDepth(leaves))
            break;
    }
    std::vector<btDbvtNode *> below, inner;
    takeApart(top, below, inner);
    btDbvtNode *parent = top->parent;
    build(below.data(), below.data() + below.size(), inner, parent);  // top stays the subtree's node
    for (btDbvtNode *n = parent; n; n = n->parent)
        Merge(n->childs[0]->volume, n->childs[1]->volume, n->volume);
}
