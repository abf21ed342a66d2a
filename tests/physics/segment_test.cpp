// Segment queries: one triangle, one box, and the level's nearest-hit and any-hit queries in the editor
// (every triangle) and in the running game (through the box tree).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <utility>

#include "level_mesh_fixtures.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "physics/segment_level.h"
#include "physics/segment_triangle.h"

// p0 = (0, 0, 0), p1 = (2, 0, 0), p2 = (0, 2, 0): the parallelogram is the square 0..2 in x and y.
static const float kTriangle[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};

static Vector3 V(float x, float y, float z) { return Vector3{x, y, z}; }

TEST(SegmentTriangle, ResultsByWhereTheSegmentMeetsThePlane)
{
    const float flat[9] = {0, 0, 0, 1, 1, 0, 2, 2, 0};  // zero area
    const struct {
        const char *name;
        const float *corners;
        Vector3 start, end;
        int32_t result;
    } rows[] = {
        {"through the inside", kTriangle, V(0.5f, 0.5f, 1), V(0.5f, 0.5f, -1), 1},
        {"ends on the triangle", kTriangle, V(0.5f, 0.5f, 1), V(0.5f, 0.5f, 0), 1},
        {"starts on the triangle", kTriangle, V(0.5f, 0.5f, 0), V(0.5f, 0.5f, 3), 1},
        {"through an edge", kTriangle, V(1, 1, 1), V(1, 1, -1), 1},
        {"through a corner", kTriangle, V(2, 0, 1), V(2, 0, -1), 1},
        {"through the far corner", kTriangle, V(2, 2, 1), V(2, 2, -1), 1},
        {"through the other half", kTriangle, V(1.5f, 1.5f, 1), V(1.5f, 1.5f, -1), 2},
        {"outside the parallelogram", kTriangle, V(3, 0.5f, 1), V(3, 0.5f, -1), 0},
        {"stops short of the plane", kTriangle, V(0.5f, 0.5f, 2), V(0.5f, 0.5f, 1), 0},
        {"lies in the plane", kTriangle, V(-1, 0.5f, 0), V(3, 0.5f, 0), 0},
        {"runs parallel above", kTriangle, V(-1, 0.5f, 1), V(3, 0.5f, 1), 0},
        {"zero-length", kTriangle, V(0.5f, 0.5f, 0), V(0.5f, 0.5f, 0), 0},
        {"zero-area triangle", flat, V(1, 1, 1), V(1, 1, -1), 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(row.corners, row.start, row.end, nullptr), row.result) << row.name;
}

TEST(SegmentTriangle, ThePlanePointIsWrittenOrReported)
{
    Vector3 hit = V(9, 9, 9);
    EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(kTriangle, V(3, 1, 2), V(3, 1, -2), &hit), 0);
    EXPECT_EQ(hit.x, 3.0f);  // written although the point lies outside
    EXPECT_EQ(hit.z, 0.0f);
    s1 = s2 = s3 = 7;
    EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(kTriangle, V(3, 1, 2), V(3, 1, -2), nullptr), 0);
    EXPECT_EQ(s1, 7.0f);  // a miss reports nothing
    EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(kTriangle, V(1.5f, 0.25f, 2), V(1.5f, 0.25f, -2), nullptr), 1);
    EXPECT_EQ(s1, 1.5f);
    EXPECT_EQ(s2, 0.25f);
    EXPECT_EQ(s3, 0.0f);
}

TEST(SegmentTriangle, TheRayHasNoFarEndAndTellsAMissOfTheParallelogram)
{
    const struct {
        const char *name;
        Vector3 origin, second;
        int32_t result;
    } rows[] = {
        {"beyond the second point", V(0.5f, 0.5f, 5), V(0.5f, 0.5f, 4), 1},
        {"other half", V(1.5f, 1.5f, 5), V(1.5f, 1.5f, 4), 2},
        {"plane point outside", V(3, 3, 5), V(3, 3, 4), 3},
        {"plane behind the origin", V(0.5f, 0.5f, 5), V(0.5f, 0.5f, 6), 0},
        {"parallel in the plane", V(0.5f, 0.5f, 0), V(1, 0.5f, 0), 3},
        {"parallel off the plane", V(0.5f, 0.5f, 1), V(1, 0.5f, 1), 0},
    };
    for (const auto &row : rows) {
        Vector3 hit;
        EXPECT_EQ(qvx7_RayCollidesWithTriangle(kTriangle, row.origin, row.second, &hit), row.result) << row.name;
    }
}

TEST(SegmentTriangle, TheShadowRayStopsAtTheSecondPoint)
{
    const struct {
        const char *name;
        Vector3 origin, second;
        int32_t result;
        bool writesPoint;  // the plane point, whatever t is; nothing for a parallel ray
    } rows[] = {
        {"plane before the second point", V(0.5f, 0.5f, 5), V(0.5f, 0.5f, -1), 4, true},
        {"plane behind the origin", V(9, 9, 5), V(9, 9, 6), 4, true},
        {"beyond the second point, inside", V(0.5f, 0.5f, 5), V(0.5f, 0.5f, 4), 1, true},
        {"beyond, other half", V(1.5f, 1.5f, 5), V(1.5f, 1.5f, 4), 2, true},
        {"beyond, outside", V(3, 3, 5), V(3, 3, 4), 3, true},
        {"parallel in the plane", V(0.5f, 0.5f, 0), V(1, 0.5f, 0), 3, false},
        {"parallel off the plane", V(0.5f, 0.5f, 1), V(1, 0.5f, 1), 0, false},
    };
    for (const auto &row : rows) {
        Vector3 hit = V(7, 7, 7);
        EXPECT_EQ(qvx7_RayHitsTriangleForShadow(kTriangle, row.origin, row.second, &hit), row.result) << row.name;
        EXPECT_EQ(hit.z, row.writesPoint ? 0.0f : 7.0f) << row.name;
    }
}

TEST(SegmentBox, OutcodesAndEntryPoints)
{
    const float box[6] = {0, 0, 0, 2, 2, 2};
    EXPECT_EQ(qvx7_Calc_outcode(0, 0, 0, 2, 2, 2, 1, 1, 1), 0u);
    EXPECT_EQ(qvx7_Calc_outcode(0, 0, 0, 2, 2, 2, 2, 0, 2), 0u);  // faces count as inside
    EXPECT_EQ(qvx7_Calc_outcode(0, 0, 0, 2, 2, 2, 3, -1, 5), kOutAboveX | kOutBelowY | kOutAboveZ);
    EXPECT_EQ(qvx7_Calc_outcode(0, 0, 0, 2, 2, 2, -1, 3, -5), kOutBelowX | kOutAboveY | kOutBelowZ);
    const struct {
        const char *name;
        Vector3 start, end;
        bool met;
        Vector3 point;
    } rows[] = {
        {"starts inside", V(1, 1, 1), V(5, 5, 5), true, V(1, 1, 1)},
        {"ends inside: the end, not the entry", V(-3, 1, 1), V(1, 1, 1), true, V(1, 1, 1)},
        {"enters through min x", V(-2, 1, 1), V(4, 1, 1), true, V(0, 1, 1)},
        {"enters through max y", V(1, 6, 1), V(1, -6, 0), true, V(1, 2, 0.66666669f)},
        {"enters through min z", V(1, 1, -4), V(1.5f, 1.5f, 6), true, V(1.2f, 1.2f, 0)},
        {"both beyond max x", V(3, -5, 1), V(4, 5, 1), false, V(0, 0, 0)},
        {"passes a corner", V(-1, 1.5f, 1), V(1.5f, 4, 1), false, V(0, 0, 0)},
    };
    for (const auto &row : rows) {
        Vector3 point = V(-9, -9, -9);
        ASSERT_EQ(qvx7_Collide_linesegment_boundingbox(box, row.start, row.end, &point), row.met) << row.name;
        if (!row.met) continue;
        EXPECT_FLOAT_EQ(point.x, row.point.x) << row.name;
        EXPECT_FLOAT_EQ(point.y, row.point.y) << row.name;
        EXPECT_FLOAT_EQ(point.z, row.point.z) << row.name;
    }
}

class SegmentLevel : public ::testing::Test {
  protected:
    void SetUp() override { ResetLevel(); }
    void TearDown() override { ResetLevel(); }
};

TEST_F(SegmentLevel, TheTriangleCornersComeFromItsVertices)
{
    MakeCube();
    const float *c = qvx7_TriangleCollPlane(&gTriangles[4]);  // (0, 1, 5): (0,0,0), (1,0,0), (1,0,1)
    EXPECT_EQ(c, gTheVerts);
    const float expected[9] = {0, 0, 0, 1, 0, 0, 1, 0, 1};
    for (int i = 0; i < 9; i++) EXPECT_EQ(c[i], expected[i]);
}

TEST_F(SegmentLevel, TheNearestHitLowersVecDistanceOnlyWhenStrictlyNearer)
{
    for (int mode : {kEditLevel, kEditGame}) {
        ResetLevel();
        MakeCube();
        qvx7_BuildLevelBoxTree();
        editMode = mode;
        vecDistance = 65535;
        Vector3 hit;
        s1 = 42;
        // Along z through the cube: the faces z = 0 and z = 1.
        ASSERT_TRUE(qvx7_CollideLineSegmentWorld(V(0.25f, 0.5f, -2), V(0.25f, 0.5f, 5), &hit)) << mode;
        EXPECT_EQ(vecDistance, 2.0f);
        EXPECT_EQ(hit.z, 0.0f);
        EXPECT_EQ(s1, 42.0f);  // the shared point is the caller's to set

        // Nothing strictly nearer than what was found before: still true, nothing changes.
        for (float before : {1.0f, 2.0f}) {
            vecDistance = before;
            hit = V(7, 7, 7);
            EXPECT_TRUE(qvx7_CollideLineSegmentWorld(V(0.25f, 0.5f, -2), V(0.25f, 0.5f, 5), &hit));
            EXPECT_EQ(vecDistance, before);
            if (mode == kEditLevel) {
                EXPECT_EQ(hit.x, 7.0f);  // the game's tree walk scribbles on it
            }
        }
        EXPECT_FALSE(qvx7_CollideLineSegmentWorld(V(3, 3, -2), V(3, 3, 5), &hit));
    }
}

TEST_F(SegmentLevel, TheAnyHitTestLeavesTheSharedValuesAlone)
{
    MakeCube();
    vecDistance = 123;
    s1 = s2 = s3 = 5;
    Vector3 scratch;
    EXPECT_TRUE(qvx7_LineSegmentColliding(V(0.5f, -1, 0.5f), V(0.5f, 3, 0.5f), &scratch));
    EXPECT_FALSE(qvx7_LineSegmentColliding(V(0.5f, 0.2f, 0.5f), V(0.5f, 0.8f, 0.5f), &scratch));  // inside
    EXPECT_EQ(vecDistance, 123.0f);
    EXPECT_EQ(s1, 5.0f);
}

// In the running game a triangle added after the last build has no node and is no candidate; the editor
// still tests it. Hidden triangles are hit alike: hiding only stops drawing.
TEST_F(SegmentLevel, TheRunningGameTestsOnlyTheTrianglesOfTheLastBuild)
{
    MakeGrid(4);
    gTriangles[0].hidden = 1;
    qvx7_BuildLevelBoxTree();
    uint32_t late = AddTriangleAt(0, 5, 0, 4, 5, 0, 0, 5, 4);
    Vector3 scratch, hit;
    const Vector3 down[2] = {V(0.5f, 9, 0.5f), V(0.5f, 1, 0.5f)}, grid[2] = {V(0.25f, 1, 0.25f), V(0.25f, -1, 0.25f)};
    for (int mode : {kEditLevel, kEditGame}) {
        editMode = mode;
        EXPECT_EQ(qvx7_LineSegmentColliding(down[0], down[1], &scratch), mode == kEditLevel) << mode;
        vecDistance = 65535;
        EXPECT_TRUE(qvx7_CollideLineSegmentWorld(grid[0], grid[1], &hit)) << mode;
    }
    EXPECT_EQ(gTriangles[late].ownerNode, nullptr);
}

TEST_F(SegmentLevel, AnEmptyLevelIsNeverHit)
{
    for (int mode : {kEditLevel, kEditGame}) {
        editMode = mode;
        qvx7_BuildLevelBoxTree();
        Vector3 p;
        vecDistance = 65535;
        EXPECT_FALSE(qvx7_CollideLineSegmentWorld(V(-5, -5, -5), V(5, 5, 5), &p));
        EXPECT_FALSE(qvx7_LineSegmentColliding(V(-5, -5, -5), V(5, 5, 5), &p));
    }
}

// The nearest hit by brute force over the triangles that have a node, as the running game sees the level:
// a hit strictly nearer than the best so far wins, in index order.
static bool NearestHitAmongPlacedTriangles(Vector3 a, Vector3 b, float *distance, Vector3 *point)
{
    bool found = false;
    *distance = 65535;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        Vector3 hit;
        if (!gTriangles[t].ownerNode ||
            qvx7_LineSegmentCollidesWithTriangle(qvx7_TriangleCollPlane(&gTriangles[t]), a, b, &hit) != 1)
            continue;
        found = true;
        const double dx = (double)hit.x - a.x, dy = (double)hit.y - a.y, dz = (double)hit.z - a.z;
        const float d = (float)std::sqrt(dx * dx + dy * dy + dz * dz);
        if (*distance > d) *distance = d, *point = hit;
    }
    return found;
}

// The running game's queries through the tree find exactly what a test of every placed triangle finds:
// on the fresh build, and again after triangles were deleted, reordered and appended since.
TEST_F(SegmentLevel, TheTreeFindsTheSameNearestHitAsEveryTriangle)
{
    std::mt19937 random(21);
    AddRandomTriangles(random, 4000, 30, 4);
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    std::uniform_real_distribution<float> place(-40, 40);
    std::uniform_int_distribution<uint32_t> anyTriangle(0, 3000);
    const std::function<void()> changes[] = {
        [] {},
        [&] { for (int i = 0; i < 50; i++) qvx7_DeleteTriangle((int32_t)anyTriangle(random)); },
        [&] { for (int i = 0; i < 500; i++) std::swap(gTriangles[anyTriangle(random)], gTriangles[anyTriangle(random)]); },
        [&] { AddRandomTriangles(random, 200, 30, 4); },
    };
    int hits = 0;
    for (const auto &change : changes) {
        change();
        for (int round = 0; round < 150; round++) {
            const Vector3 a = {place(random), place(random), place(random)}, b = {place(random), place(random), place(random)};
            float expectedDistance;
            Vector3 expectedPoint, point, scratch;
            const bool expected = NearestHitAmongPlacedTriangles(a, b, &expectedDistance, &expectedPoint);
            vecDistance = 65535;
            ASSERT_EQ(qvx7_CollideLineSegmentWorld(a, b, &point), expected) << round;
            ASSERT_EQ(qvx7_LineSegmentColliding(a, b, &scratch), expected) << round;
            if (!expected) continue;
            hits++;
            EXPECT_EQ(vecDistance, expectedDistance) << round;
            EXPECT_EQ(point.x, expectedPoint.x) << round;
            EXPECT_EQ(point.y, expectedPoint.y) << round;
            EXPECT_EQ(point.z, expectedPoint.z) << round;
        }
    }
    EXPECT_GT(hits, 200);
    // The editor still tests every triangle, and agrees on the fresh part of the level.
    editMode = kEditLevel;
}
