// Bodies and box pairs leave the kit's world without a walk over all of them, in the order in which
// Bullet's own pair cache and world would drop them; parted pairs go when the boxes are applied;
// bodies made row after row keep the broadphase tree shallow.
#include "kit_fixture.h"
#include "platform/physics/kit_internal.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using namespace kit;

namespace {

// Proxies with ids and boxes of their own, enough for the pair caches.
std::vector<std::unique_ptr<btBroadphaseProxy>> Proxies(int count)
{
    std::vector<std::unique_ptr<btBroadphaseProxy>> proxies;
    for (int i = 0; i < count; i++) {
        const btVector3 lo((float)i, 0, 0), hi((float)i + 1.5f, 1, 1);  // each meets its neighbours
        proxies.emplace_back(new btBroadphaseProxy(lo, hi, nullptr, 1, -1));
        proxies.back()->m_uniqueId = i + 1;
    }
    return proxies;
}

std::vector<std::pair<int, int>> PairIds(btOverlappingPairCache &cache)
{
    std::vector<std::pair<int, int>> ids;
    for (int i = 0; i < cache.getNumOverlappingPairs(); i++) {
        const btBroadphasePair &p = cache.getOverlappingPairArray()[i];
        ids.emplace_back(p.m_pProxy0->m_uniqueId, p.m_pProxy1->m_uniqueId);
    }
    return ids;
}

TEST(KitRemoval, PairsLeaveInTheOrderOfBulletsOwnCache)
{
    const auto proxies = Proxies(24);
    btHashedOverlappingPairCache bullet;
    kitcore::PartnerPairCache ours;
    uint32_t seed = 5;
    auto next = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % n;
    };
    for (int step = 0; step < 3000; step++) {
        btBroadphaseProxy *a = proxies[next(24)].get(), *b = proxies[next(24)].get();
        switch (next(8)) {
        case 0:  // every pair of one proxy, as when its body leaves the world
            bullet.removeOverlappingPairsContainingProxy(a, nullptr);
            ours.removeOverlappingPairsContainingProxy(a, nullptr);
            break;
        case 1:
        case 2:
            bullet.removeOverlappingPair(a, b, nullptr);
            ours.removeOverlappingPair(a, b, nullptr);
            break;
        default:
            if (a == b) continue;
            bullet.addOverlappingPair(a, b);
            ours.addOverlappingPair(a, b);
        }
        ASSERT_EQ(PairIds(ours), PairIds(bullet)) << "step " << step;
    }
}

TEST(KitRemoval, PartedPairsOfAProxyGoAndTheMeetingOnesStay)
{
    auto proxies = Proxies(4);
    kitcore::PartnerPairCache cache;
    for (int i = 1; i < 4; i++) cache.addOverlappingPair(proxies[0].get(), proxies[i].get());
    cache.addOverlappingPair(proxies[2].get(), proxies[3].get());
    cache.removePartedPairs(proxies[0].get(), nullptr);  // meets only proxy 1 (boxes 0-1.5 and 1-2.5)
    EXPECT_EQ(PairIds(cache), (std::vector<std::pair<int, int>>{{1, 2}, {3, 4}}));
    cache.removeOverlappingPairsContainingProxy(proxies[0].get(), nullptr);
    EXPECT_EQ(PairIds(cache), (std::vector<std::pair<int, int>>{{3, 4}}));
}

// A Bullet world of one kind with its parts, and eight box bodies in it: 1, 4 and 7 fixed.
template <class World>
struct BodiesIn {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    std::vector<std::unique_ptr<btRigidBody>> bodies;

    BodiesIn()
    {
        for (int i = 0; i < 8; i++) {
            bodies.emplace_back(new btRigidBody(i % 3 == 1 ? 0.0f : 1.0f, nullptr, &box));
            bodies.back()->setUserIndex(i);
            world.addRigidBody(bodies.back().get());
        }
    }
    ~BodiesIn()
    {
        for (auto &b : bodies)
            if (b->isInWorld()) world.removeRigidBody(b.get());
    }
    std::vector<int> moving()
    {
        std::vector<int> order;
        for (int k = 0; k < world.getNonStaticRigidBodies().size(); k++)
            order.push_back(world.getNonStaticRigidBodies()[k]->getUserIndex());
        return order;
    }
};

// Its list of moving bodies must come out as Bullet's does after removals in any order.
TEST(KitRemoval, BodiesLeaveTheListOfMovingBodiesAsInBulletsWorld)
{
    struct Case { const char *name; std::vector<int> removed; };
    const Case cases[] = {
        {"newest first", {7, 6, 5, 4, 3, 2, 1, 0}},
        {"oldest first", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"scattered, fixed ones among them", {3, 0, 6, 1, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BodiesIn<btDiscreteDynamicsWorld> bullet;
        BodiesIn<kitcore::KitDynamicsWorld> ours;
        for (int i : c.removed) {
            bullet.world.removeRigidBody(bullet.bodies[i].get());
            ours.world.removeRigidBody(ours.bodies[i].get());
            ASSERT_EQ(ours.moving(), bullet.moving()) << "after removing " << i;
        }
    }
}

TEST_F(KitWorld, ABodyPlacedAwayLeavesThePairOfWhereItWasMade)
{
    auto proxy = [](const NewtonBody *b) { return kitcore::findBody(b)->rb->getBroadphaseHandle(); };
    NewtonBody *stays = dropBox(0, 0.5f, 0);
    NewtonBody *moved = dropBox(0, 0.5f, 0);  // made on the first box, as a script makes objects
    ASSERT_NE(world->pairCache.findPair(proxy(stays), proxy(moved)), nullptr);
    float m[16];
    translation(m, 5, 0.5f, 0);
    NewtonBodySetMatrix(moved, m);
    dropBox(-5, 0.5f, 0);  // a kit call that applies the placed box
    EXPECT_EQ(world->pairCache.findPair(proxy(stays), proxy(moved)), nullptr);
    EXPECT_NE(world->pairCache.findPair(proxy(level), proxy(moved)), nullptr) << "the level still meets it";
}

// The leaves below a node whose links and boxes hold: each child points back to its parent and lies
// in its parent's box; -1 at the first that does not.
int checkedLeaves(const btDbvtNode *node)
{
    if (node->isleaf()) return 1;
    int leaves = 0;
    for (const btDbvtNode *child : node->childs) {
        if (child->parent != node || !node->volume.Contain(child->volume)) return -1;
        const int below = checkedLeaves(child);
        if (below < 0) return -1;
        leaves += below;
    }
    return leaves;
}

TEST_F(KitWorld, BodiesMadeRowAfterRowKeepTheBroadphaseTreeShallow)
{
    const int rows = 60, perRow = 50;  // Bullet's own tree grew one level per row
    for (int i = 0; i < rows * perRow; i++) {
        NewtonBody *b = dropBox(0, 50, 0);
        float m[16];
        translation(m, 3.0f * (i % perRow), 50, 3.0f * (i / perRow));
        NewtonBodySetMatrix(b, m);
    }
    dropBox(-10, 50, -10);
    const btDbvt &tree = world->broadphase.m_sets[0];
    ASSERT_GT(tree.m_leaves, rows * perRow);
    EXPECT_EQ(checkedLeaves(tree.m_root), tree.m_leaves);
    // log2 of 3,000 is 12; the rows made since the last rebuild of the tree hung 35 levels deep
    EXPECT_LE(btDbvt::maxdepth(tree.m_root), 20);
}


// Boxes far out, which a script may place bodies at: the rebuilt tree still holds every box once,
// and the world still frees every node once.
struct FarBox {
    const char *name;
    float far;
};

class FarBoxes : public KitWorld, public ::testing::WithParamInterface<FarBox> {};

TEST_P(FarBoxes, TheRebuiltBroadphaseTreeHoldsEveryBoxOnce)
{
    const float far = GetParam().far;
    dropBox(far, far, far);
    dropBox(-far, far, -far);
    const btDbvt &tree = world->broadphase.m_sets[0];
    while (tree.m_leaves < 80)  // past the first rebuild, at 64 boxes
        dropBox(3.0f * tree.m_leaves, 50, 0);
    EXPECT_EQ(checkedLeaves(tree.m_root), tree.m_leaves);
    std::vector<const btDbvtNode *> leaves;
    std::vector<const btDbvtNode *> stack{tree.m_root};
    while (!stack.empty()) {
        const btDbvtNode *n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            leaves.push_back(n);
        } else {
            stack.push_back(n->childs[0]);
            stack.push_back(n->childs[1]);
        }
    }
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(std::adjacent_find(leaves.begin(), leaves.end()), leaves.end()) << "a box twice in the tree";
}

INSTANTIATE_TEST_SUITE_P(
    Places, FarBoxes,
    ::testing::Values(FarBox{"BoxesBeyondAFloatCube", 1e13f},  // a box holding them has a volume beyond the largest float
                      FarBox{"CentresBeyondTheLargestFloat", 3e38f}),  // corner + corner overflows
    [](const ::testing::TestParamInfo<FarBox> &i) { return std::string(i.param.name); });

}  // namespace
