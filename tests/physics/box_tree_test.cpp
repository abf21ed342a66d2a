// The level's bounding-box tree: the box tests, the split and its stopping rules, the chain of nodes,
// rebuilding and freeing, and the two marking walks.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "level_mesh_fixtures.h"
#include "mesh/mesh_undo.h"
#include "physics/box_tree_boxes.h"
#include "physics/box_tree_gather.h"
#include "physics/box_tree_marking.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "render/level_rebuild.h"

class BoxTree : public ::testing::Test {
  protected:
    void SetUp() override { ResetLevel(); }
    void TearDown() override { ResetLevel(); }
};

static std::vector<float> Box(const AABBNode *n)
{
    float b[6];
    qvx7_NodeBox(n, b);
    return std::vector<float>(b, b + 6);
}

TEST(BoxTests, InclusiveComparisons)
{
    const float unit[6] = {0, 0, 0, 1, 1, 1};
    const float touching[6] = {1, 0, 0, 2, 1, 1}, apart[6] = {1.5f, 0, 0, 2, 1, 1}, inner[6] = {0, 0.5f, 0, 1, 1, 0.5f};
    EXPECT_TRUE(qvx7_Ix_box_box_aligned(unit, touching));
    EXPECT_TRUE(qvx7_Ix_box_box_aligned(touching, unit));
    EXPECT_FALSE(qvx7_Ix_box_box_aligned(unit, apart));
    EXPECT_TRUE(qvx7_AABBinAABB(inner, unit));
    EXPECT_TRUE(qvx7_AABBinAABB(unit, unit));
    EXPECT_FALSE(qvx7_AABBinAABB(unit, inner));
    EXPECT_TRUE(qvx7_EqualAABBs(unit, unit));
    EXPECT_FALSE(qvx7_EqualAABBs(unit, inner));
    EXPECT_TRUE(qvx7_VertexInAABB(unit, 1, 0, 0.5f));
    EXPECT_FALSE(qvx7_VertexInAABB(unit, 1, 0, 1.01f));
}

// The root spans two point triangles; a probe triangle fits the lower half only when the split runs along
// the axis the row expects, and otherwise crosses the midplane and stays in the root.
TEST_F(BoxTree, SplitsTheLongestAxisAndTiesKeepTheEarlierAxis)
{
    const struct {
        float far[3];  // the root spans (0, 0, 0) to far
        int axis;
    } rows[] = {{{2, 2, 1}, 0}, {{1, 2, 2}, 1}, {{1, 1, 2}, 2}, {{2, 1, 2}, 0}, {{2, 2, 2}, 0}};
    for (const auto &row : rows) {
        ResetLevel();
        AddPointTriangle(0, 0, 0);
        AddPointTriangle(row.far[0], row.far[1], row.far[2]);
        // Lies below the middle on the expected axis and spans the whole root on the other two.
        float lo[3] = {0, 0, 0}, hi[3] = {row.far[0], row.far[1], row.far[2]};
        hi[row.axis] = row.far[row.axis] / 2;
        uint32_t probe = AddTriangleAt(lo[0], lo[1], lo[2], hi[0], lo[1], hi[2], lo[0], hi[1], hi[2]);
        qvx7_BuildLevelBoxTree();
        EXPECT_EQ(gTriangles[probe].ownerNode, boxTree.children[0]) << "axis " << row.axis;
        EXPECT_EQ(gTriangles[probe].drawn, 0);
    }
}

TEST_F(BoxTree, MidplaneTriangleGoesLowerAndACrossingOneStaysMarked)
{
    AddPointTriangle(0, 0, 0);
    AddPointTriangle(4, 1, 1);
    uint32_t onMid = AddTriangleAt(2, 0, 0, 2, 1, 0, 2, 0, 1);      // flat on x = 2
    uint32_t crossing = AddTriangleAt(1, 0, 0, 3, 0, 0, 1, 1, 1);   // x from 1 to 3
    qvx7_BuildLevelBoxTree();
    AABBNode *lower = boxTree.children[0], *upper = boxTree.children[1];
    ASSERT_NE(lower, nullptr);
    ASSERT_NE(upper, nullptr);
    EXPECT_EQ(gTriangles[onMid].ownerNode, lower);
    EXPECT_EQ(gTriangles[crossing].ownerNode, &boxTree);
    EXPECT_EQ(gTriangles[crossing].drawn, 1);
    EXPECT_EQ(boxTree.triangleCount, 1);
    EXPECT_EQ(lower->triangleCount, 2);
    EXPECT_EQ(upper->triangleCount, 1);
    // The children take the tight box of their triangles, not the half box.
    EXPECT_EQ(Box(lower), (std::vector<float>{0, 0, 0, 2, 1, 1}));
    EXPECT_EQ(Box(upper), (std::vector<float>{4, 1, 1, 4, 1, 1}));
    EXPECT_EQ(lower->parent, &boxTree);
    EXPECT_EQ(lower->depth, 0);
}

TEST_F(BoxTree, AnEmptyHalfLeavesANullChildWhoseRecordStillCounts)
{
    AddTriangleAt(0, 0, 0, 4, 0, 0, 0, 1, 0);  // spans the root, stays
    AddPointTriangle(1, 0, 0);                 // lower half only
    qvx7_BuildLevelBoxTree();
    EXPECT_NE(boxTree.children[0], nullptr);
    EXPECT_EQ(boxTree.children[1], nullptr);
    EXPECT_EQ(gNumberOfBoxes, 3);
    EXPECT_EQ(ChainOfNodes().size(), 3u);
    EXPECT_EQ(boxSpawnPointer, ChainOfNodes().back());
}

TEST_F(BoxTree, AChildIsSplitOnlyWithMoreThanTenTriangles)
{
    for (int count : {10, 11}) {
        ResetLevel();
        for (int i = 0; i < count; i++) AddPointTriangle((float)i * 0.1f, 0, 0);
        AddPointTriangle(100, 0, 0);
        qvx7_BuildLevelBoxTree();
        AABBNode *lower = boxTree.children[0];
        ASSERT_NE(lower, nullptr);
        // Split, the child hands all its triangles down; a leaf keeps them.
        EXPECT_EQ(lower->triangleCount, count == 10 ? 10 : 0);
        EXPECT_EQ(lower->children[0] != nullptr, count == 11) << count << " triangles";
    }
}

// More than ten triangles that a split cannot part: collapsed onto one point, or spread over two
// neighbouring floats, whose midpoint rounds to the upper one so that the lower half is the whole box.
// The build ends and the crowded child stays a leaf.
TEST_F(BoxTree, ABoxThatCannotShrinkIsNotSplitAgain)
{
    const float odd = std::nextafter(1.0f, 2.0f), even = std::nextafter(odd, 2.0f);
    for (bool collapsed : {true, false}) {
        ResetLevel();
        for (int i = 0; i < 40; i++) AddPointTriangle(collapsed || i % 2 ? odd : even, 5, 5);
        qvx7_BuildLevelBoxTree();
        EXPECT_EQ(gNumberOfBoxes, 3) << (collapsed ? "collapsed" : "one step apart");
        ASSERT_NE(boxTree.children[0], nullptr);
        EXPECT_EQ(boxTree.children[0]->triangleCount, 40);
        EXPECT_EQ(boxTree.children[0]->children[0], nullptr);
    }
}

// The tree's invariants on a larger random mesh: each triangle lies in its node's box, each node in its
// parent's, the counts match the owners, and the chain holds gNumberOfBoxes nodes ending at the spawn
// point.
TEST_F(BoxTree, EveryTriangleLiesInItsNodeAndTheCountsAddUp)
{
    std::mt19937 random(11);
    AddRandomTriangles(random, 3000, 50, 3);
    MakeGrid(12);
    qvx7_BuildLevelBoxTree();
    const std::vector<AABBNode *> chain = ChainOfNodes();
    EXPECT_EQ((int)chain.size(), gNumberOfBoxes);
    EXPECT_EQ(boxSpawnPointer, chain.back());
    EXPECT_GT(chain.size(), 100u);
    std::map<const AABBNode *, int> owned;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        ASSERT_NE(tri.ownerNode, nullptr);
        owned[tri.ownerNode]++;
        const std::vector<float> box = Box(tri.ownerNode);
        ASSERT_TRUE(qvx7_AABBinAABB(tri.bounds, box.data())) << "triangle " << t;
        // A split node keeps only the triangles that cross its midplane, marked drawn.
        if (!tri.drawn) {
            EXPECT_TRUE(!tri.ownerNode->children[0] && !tri.ownerNode->children[1]) << t;
        }
    }
    for (AABBNode *n : chain) {
        EXPECT_EQ(n->triangleCount, owned[n]);
        for (AABBNode *child : n->children) {
            if (!child) continue;
            EXPECT_EQ(child->parent, n);
            EXPECT_TRUE(qvx7_AABBinAABB(Box(child).data(), Box(n).data()));
            EXPECT_TRUE(child->triangleCount > 0 || child->children[0] || child->children[1]);
        }
    }
}

TEST_F(BoxTree, RebuildingRepeatsTheTreeAndAnEmptyMeshKeepsTheRootBox)
{
    std::mt19937 random(3);
    AddRandomTriangles(random, 500, 20, 2);
    auto shape = [] {
        const std::vector<AABBNode *> chain = ChainOfNodes();
        std::map<const AABBNode *, int> position;
        for (size_t i = 0; i < chain.size(); i++) position[chain[i]] = (int)i;
        std::vector<int> owners;
        for (uint32_t t = 0; t < gNumTriangles; t++) owners.push_back(position[gTriangles[t].ownerNode]);
        return owners;
    };
    qvx7_BuildLevelBoxTree();
    const int boxes = gNumberOfBoxes;
    const std::vector<int> first = shape();
    const std::vector<float> rootBox = Box(&boxTree);
    qvx7_BuildLevelBoxTree();  // releases the first tree's nodes (the sanitizer sees any leak)
    EXPECT_EQ(gNumberOfBoxes, boxes);
    EXPECT_EQ(shape(), first);

    qvx7_DeleteVertices(true);
    qvx7_BuildLevelBoxTree();
    EXPECT_EQ(gNumberOfBoxes, 1);
    EXPECT_EQ(boxTree.triangleCount, 0);
    EXPECT_EQ(boxTree.next, nullptr);
    EXPECT_EQ(boxTree.children[0], nullptr);
    EXPECT_EQ(Box(&boxTree), rootBox);
}

// The level rebuild builds the tree; triangles that an undo brings back carry no node until the next one.
TEST_F(BoxTree, TheRebuildPlacesEveryTriangleAndUndoneTrianglesHaveNone)
{
    MakeCube();
    qvx7_GenerateLevelFromMesh();
    EXPECT_EQ(Box(&boxTree), (std::vector<float>{0, 0, 0, 1, 1, 1}));
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_NE(gTriangles[t].ownerNode, nullptr) << t;
    qvx7_MakeMeshCopyForUndo();     // the copies name the nodes of this build
    qvx7_GenerateLevelFromMesh();   // which this one frees
    qvx7_MeshUndo();
    ASSERT_EQ(gNumTriangles, 12u);
    for (uint32_t t = 0; t < gNumTriangles; t++) EXPECT_EQ(gTriangles[t].ownerNode, nullptr) << t;
}

TEST_F(BoxTree, FreeingKeepsOnlyTheRootAndNoTriangleNamesAFreedNode)
{
    std::mt19937 random(5);
    AddRandomTriangles(random, 200, 20, 2);
    qvx7_BuildLevelBoxTree();
    const int rootCount = boxTree.triangleCount;
    const float everywhere[6] = {-100, -100, -100, 100, 100, 100};
    qvx7_qvx7_AddSubColliders2(&boxTree, everywhere);  // the list names nodes about to be freed
    EXPECT_GT(gNumAABBColliders, 0);
    qvx7_FreeAABBTree();
    EXPECT_EQ(gNumberOfBoxes, 1);
    EXPECT_EQ(ChainOfNodes().size(), 1u);
    EXPECT_EQ(boxTree.triangleCount, rootCount);
    EXPECT_EQ(gNumAABBColliders, 0);
    for (uint32_t t = 0; t < gNumTriangles; t++)
        EXPECT_TRUE(gTriangles[t].ownerNode == nullptr || gTriangles[t].ownerNode == &boxTree);
    // A walk now marks at most the root.
    const float everything[6] = {-100, -100, -100, 100, 100, 100};
    qvx7_ClearAABBTouched();
    qvx7_RecursiveBoxCollision(&boxTree, everything);
    EXPECT_EQ(boxTree.touched, 1);
}

// A node is marked exactly when the segment (or box) meets its box and its parent is marked; the
// gatherers collect the same nodes.
TEST_F(BoxTree, MarkingWalksAndGatherersReachExactlyTheNodesWhoseAncestorsAreMet)
{
    std::mt19937 random(9);
    AddRandomTriangles(random, 2000, 40, 2);
    qvx7_BuildLevelBoxTree();
    std::uniform_real_distribution<float> place(-45, 45), size(0, 10);
    const std::vector<AABBNode *> chain = ChainOfNodes();
    for (int round = 0; round < 50; round++) {
        const Vector3 a = {place(random), place(random), place(random)}, b = {place(random), place(random), place(random)};
        float query[6] = {a.x, a.y, a.z, a.x + size(random), a.y + size(random), a.z + size(random)};
        for (bool segment : {true, false}) {
            qvx7_ClearAABBTouched();
            Vector3 scratch;
            if (segment) qvx7_RecursiveLineSegmentWorldCollision(&boxTree, a, b, &scratch);
            else qvx7_RecursiveBoxCollision(&boxTree, query);
            std::map<const AABBNode *, bool> reachable = {{&boxTree, true}};
            for (AABBNode *n : chain)
                for (AABBNode *child : n->children)
                    if (child) reachable[child] = true;
            for (AABBNode *n : chain) {
                const std::vector<float> box = Box(n);
                Vector3 p;
                const bool met = segment ? qvx7_Collide_linesegment_boundingbox(box.data(), a, b, &p)
                                         : qvx7_Ix_box_box_aligned(box.data(), query);
                const bool parentMarked = n == &boxTree || (n->parent && n->parent->touched);
                EXPECT_EQ(n->touched, reachable[n] && met && parentMarked) << (segment ? "segment" : "box");
            }
            // The gatherers list the same nodes below the root, in the walk's order.
            std::vector<AABBNode *> expected;
            TouchedBelow(&boxTree, &expected);
            gNumAABBColliders = 0;
            if (segment) qvx7_AddSubColliders(&boxTree, a, b, &scratch);
            else qvx7_qvx7_AddSubColliders2(&boxTree, query);
            EXPECT_EQ(std::vector<AABBNode *>(gAABBColliders, gAABBColliders + gNumAABBColliders), expected);
        }
    }
}
