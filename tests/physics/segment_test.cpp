// Segment queries: one triangle, one box, and the level's nearest-hit and any-hit queries in the editor
// (every triangle) and in the running game (through the box tree).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <random>
#include <utility>
#include <vector>

#include "level_mesh_fixtures.h"
#include "physics/box_tree_split.h"
#include "physics/physics_globals.h"
#include "physics/segment_box.h"
#include "physics/segment_level.h"
#include "physics/segment_tree.h"
#include "physics/segment_triangle.h"
#include "platform/sanitizers.h"
#include "runtime/math/math_vector.h"

// p0 = (0, 0, 0), p1 = (2, 0, 0), p2 = (0, 2, 0): the parallelogram is the square 0..2 in x and y.
static const float kTriangle[9] = {0, 0, 0, 2, 0, 0, 0, 2, 0};

static Vector3 V(float x, float y, float z) { return Vector3{x, y, z}; }

TEST(SegmentTriangle, ResultsByWhereTheSegmentMeetsThePlane)
{
    const float flat[9] = {0, 0, 0, 1, 1, 0, 2, 2, 0};  // zero area
    const float tiny[9] = {0, 0, 0, 0.003f, 0, 0, 0, 0.003f, 0};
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
        {"tiny triangle, short segment", tiny, V(0.001f, 0.001f, 0.05f), V(0.001f, 0.001f, -0.05f), 1},
        {"long shallow segment", kTriangle, V(-999, 0.5f, 0.5f), V(1001, 0.5f, -0.5f), 1},
        {"grazing below the parallel limit", kTriangle, V(-1e6f, 0.5f, 0.5f), V(1e6f, 0.5f, -0.5f), 0},
    };
    for (const auto &row : rows)
        EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(row.corners, row.start, row.end, nullptr), row.result) << row.name;
}

// A tilted triangle and segments a ten-thousandth of a degree off its plane, which see it as a sliver:
// where such a segment crosses the plane, to within a part in a million of its length, decides the hit.
static const float kTilted[9] = {0, 0, 0, 30, 10, 0, 0, 10, 30};
static const struct GrazingRow {
    const char *name;
    Vector3 start, end;
    int32_t result;
    Vector3 point;  // where the segment crosses the plane
} kGrazing[] = {
    {"grazing, crossing the plane 1.6 units beyond an edge", V(-2.85983467f, -10.6801605f, -29.1803608f),
     V(44.316246f, 23.3401089f, 25.7039032f), 2, V(26.2612028f, 10.3200058f, 4.69881451f)},
    {"grazing, crossing the plane 1.5 units beyond an edge", V(11.2423334f, -9.60226536f, -40.049427f),
     V(35.5083504f, 21.2886047f, 28.3576279f), 2, V(26.8848898f, 10.3108575f, 4.04768274f)},
    {"grazing, crossing the plane in the middle", V(-8.97367649f, 0.342142921f, 9.99998948f),
     V(28.9736765f, 12.9911904f, 10.0000105f), 1, V(9.8860367f, 6.62867888f, 9.99999994f)},
};

TEST(SegmentTriangle, AGrazingSegmentMeetsThePlaneWhereItCrossesIt)
{
    for (const GrazingRow &row : kGrazing) {
        Vector3 hit;
        EXPECT_EQ(qvx7_LineSegmentCollidesWithTriangle(kTilted, row.start, row.end, &hit), row.result) << row.name;
        EXPECT_NEAR(hit.x, row.point.x, 1e-4) << row.name;
        EXPECT_NEAR(hit.y, row.point.y, 1e-4) << row.name;
        EXPECT_NEAR(hit.z, row.point.z, 1e-4) << row.name;
    }
}

// Surfaces made of triangles that share edges and corners, and segments aimed exactly at the seams: the
// segment must meet at least one triangle of the surface.
class SegmentSeams : public ::testing::Test {
  protected:
    std::mt19937 random{7};
    std::vector<std::array<Vector3, 3>> surface;

    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); }

    Vector3 AnyDirection()
    {
        for (;;) {
            const Vector3 d = V(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1));
            const float len = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (len >= 0.1f && len <= 1) return V(d.x / len, d.y / len, d.z / len);
        }
    }

    // A random unit direction at least 0.2 away from lying in the plane of the unit normal n.
    Vector3 Across(Vector3 n)
    {
        for (;;) {
            const Vector3 d = AnyDirection();
            if (std::fabs(d.x * n.x + d.y * n.y + d.z * n.z) > 0.2f) return d;
        }
    }

    int TrianglesMet(Vector3 through, Vector3 direction, float reach)
    {
        const Vector3 a = V(through.x + reach * direction.x, through.y + reach * direction.y, through.z + reach * direction.z);
        const Vector3 b = V(through.x - reach * direction.x, through.y - reach * direction.y, through.z - reach * direction.z);
        int met = 0;
        for (const auto &t : surface) {
            const float corners[9] = {t[0].x, t[0].y, t[0].z, t[1].x, t[1].y, t[1].z, t[2].x, t[2].y, t[2].z};
            Vector3 hit;
            met += qvx7_LineSegmentCollidesWithTriangle(corners, a, b, &hit) == 1;
        }
        return met;
    }
};

// A closed 10 x 10 grid of unit squares, two triangles each, turned by 20 degrees about x and then z.
TEST_F(SegmentSeams, ATiltedGridHasNoGapsAlongItsLinesOrDiagonals)
{
    const float c = std::cos(0.349066f), s = std::sin(0.349066f);
    auto place = [&](float x, float z) {
        const Vector3 p = V(x, -s * z, c * z);  // about x
        return V(c * p.x - s * p.y, s * p.x + c * p.y, p.z);  // about z
    };
    const Vector3 n = V(-s * c, c * c, s);  // (0, 1, 0) turned alike
    for (int i = 0; i < 10; i++)
        for (int j = 0; j < 10; j++) {
            const Vector3 p00 = place((float)i, (float)j), p10 = place(i + 1.0f, (float)j);
            const Vector3 p01 = place((float)i, j + 1.0f), p11 = place(i + 1.0f, j + 1.0f);
            surface.push_back({p00, p10, p11});
            surface.push_back({p00, p11, p01});
        }
    int missedDiagonal = 0, missedLine = 0;
    for (int k = 0; k < 5000; k++) {
        const float i = (float)(int)Uniform(0, 10), j = (float)(int)Uniform(0, 10), f = Uniform(0, 1);
        missedDiagonal += TrianglesMet(place(i + f, j + f), Across(n), 1.5f) == 0;
        // Along a line of constant x or of constant z, anywhere inside the grid, corners included.
        const float along = Uniform(0, 10), line = (float)(int)Uniform(1, 10);
        missedLine += TrianglesMet(k % 2 ? place(line, along) : place(along, line), Across(n), 1.5f) == 0;
    }
    EXPECT_EQ(missedDiagonal, 0);
    EXPECT_EQ(missedLine, 0);
}

// Random triangles in random planes: a pair sharing a side (in both windings), and a closed fan of three
// to seven triangles around a shared corner, with segments through the shared side or the corner.
TEST_F(SegmentSeams, RandomPairsAndFansLetNothingThrough)
{
    int missedSide = 0, missedCorner = 0;
    for (int round = 0; round < 2000; round++) {
        const Vector3 o = V(Uniform(-50, 50), Uniform(-50, 50), Uniform(-50, 50));
        const Vector3 u = AnyDirection(), w = AnyDirection();
        const Vector3 n = qvx7_CrossProduct(u, w);
        const float nl = std::sqrt(qvx7_DotProduct(n, n));
        if (nl < 0.3f) continue;
        const float size = std::pow(10.0f, Uniform(-2, 1));
        auto at = [&](float a, float b) {
            return V(o.x + size * (a * u.x + b * w.x), o.y + size * (a * u.y + b * w.y), o.z + size * (a * u.z + b * w.z));
        };
        const Vector3 unitNormal = V(n.x / nl, n.y / nl, n.z / nl);
        // The side from (0, 0) to (1, 0); one corner above it, one below.
        const Vector3 p = at(0, 0), q = at(1, 0), above = at(Uniform(-1, 2), Uniform(0.2f, 1)),
                      below = at(Uniform(-1, 2), Uniform(-1, -0.2f));
        surface = {{p, q, above}, round % 2 ? std::array<Vector3, 3>{q, p, below} : std::array<Vector3, 3>{p, q, below}};
        for (int k = 0; k < 20; k++) {
            const float f = Uniform(0.02f, 0.98f);
            missedSide += TrianglesMet(V(p.x + f * (q.x - p.x), p.y + f * (q.y - p.y), p.z + f * (q.z - p.z)),
                                       Across(unitNormal), 3 * size) == 0;
        }
        // The fan: outer corners at increasing angles, no gap as wide as half a turn.
        const int count = 3 + round % 5;
        std::vector<float> angles;
        for (int k = 0; k < count; k++) angles.push_back((k + Uniform(-0.2f, 0.2f)) * 6.2831853f / (float)count);
        surface.clear();
        for (int k = 0; k < count; k++) {
            const float a0 = angles[k], a1 = angles[(k + 1) % count], r0 = Uniform(0.5f, 1.5f), r1 = Uniform(0.5f, 1.5f);
            surface.push_back({p, at(r0 * std::cos(a0), r0 * std::sin(a0)), at(r1 * std::cos(a1), r1 * std::sin(a1))});
        }
        for (int k = 0; k < 5; k++) missedCorner += TrianglesMet(p, Across(unitNormal), 3 * size) == 0;
    }
    EXPECT_EQ(missedSide, 0);
    EXPECT_EQ(missedCorner, 0);
}

// Away from the edges the answer is the one exact arithmetic gives, and the point is the plane point.
TEST(SegmentTriangle, ClearHitsAndMissesAgreeWithExactArithmetic)
{
    std::mt19937 random(3);
    std::uniform_real_distribution<float> place(-10, 10), weight(-0.5f, 1.5f);
    int checked = 0;
    for (int round = 0; round < 20000; round++) {
        float c[9];
        for (float &x : c) x = place(random);
        const double e1[3] = {(double)c[3] - c[0], (double)c[4] - c[1], (double)c[5] - c[2]};
        const double e2[3] = {(double)c[6] - c[0], (double)c[7] - c[1], (double)c[8] - c[2]};
        const double u = weight(random), v = weight(random);
        const double target[3] = {c[0] + u * e1[0] + v * e2[0], c[1] + u * e1[1] + v * e2[1], c[2] + u * e1[2] + v * e2[2]};
        const Vector3 off = V(place(random), place(random), place(random));
        const Vector3 a = V((float)(target[0] + off.x), (float)(target[1] + off.y), (float)(target[2] + off.z));
        const Vector3 b = V((float)(target[0] - off.x), (float)(target[1] - off.y), (float)(target[2] - off.z));
        // Far from every border of the two halves, and not nearly parallel.
        const double margin = 0.02;
        const bool near = std::fabs(u) < margin || std::fabs(v) < margin || std::fabs(u - 1) < margin ||
                          std::fabs(v - 1) < margin || std::fabs(u + v - 1) < margin;
        const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
        const double nl = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double ol = std::sqrt((double)off.x * off.x + (double)off.y * off.y + (double)off.z * off.z);
        if (near || std::fabs(n[0] * off.x + n[1] * off.y + n[2] * off.z) < 0.2 * nl * ol) continue;
        const int32_t expected = u < 0 || v < 0 || u > 1 || v > 1 ? 0 : (u + v <= 1 ? 1 : 2);
        Vector3 hit;
        ASSERT_EQ(qvx7_LineSegmentCollidesWithTriangle(c, a, b, &hit), expected) << round;
        EXPECT_NEAR(hit.x, target[0], 1e-3) << round;
        EXPECT_NEAR(hit.y, target[1], 1e-3) << round;
        EXPECT_NEAR(hit.z, target[2], 1e-3) << round;
        checked++;
    }
    EXPECT_GT(checked, 5000);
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
            EXPECT_EQ(hit.x, 7.0f);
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

// The triangle test also accepts the far corner p1 + p2 - p0 of the triangle's parallelogram. Where that
// corner lies outside the triangle's own box the running game keeps a box for it alone: a segment through
// it hits in both modes, one passing just beside it in neither.
TEST_F(SegmentLevel, TheFarCornerOfTheParallelogramIsHitInBothModes)
{
    AddTriangleAt(1, 0, 0, 0, 0, 0, 0, 0, 1);  // the far corner is (-1, 0, 1)
    qvx7_BuildLevelBoxTree();
    const struct {
        const char *name;
        Vector3 start, end;
        bool hit;
    } rows[] = {
        {"down through the far corner", V(-1, 1, 1), V(-1, -1, 1), true},
        {"slanting through the far corner", V(-3, 2, 0), V(1, -2, 2), true},
        {"down beside the far corner", V(-1.01f, 1, 1), V(-1.01f, -1, 1), false},
    };
    for (const auto &row : rows)
        for (int mode : {kEditLevel, kEditGame}) {
            editMode = mode;
            Vector3 point, scratch;
            vecDistance = 65535;
            EXPECT_EQ(qvx7_CollideLineSegmentWorld(row.start, row.end, &point), row.hit) << row.name << ", mode " << mode;
            EXPECT_EQ(qvx7_LineSegmentColliding(row.start, row.end, &scratch), row.hit) << row.name << ", mode " << mode;
        }
}

// The two halves of a quad share their bounds and their box-tree node, but not their far corners. When
// their records trade places the running game must still reach each through its own far corner.
TEST_F(SegmentLevel, HalvesOfAQuadThatTradePlacesKeepTheirFarCorners)
{
    // Bounds 0..1 on every axis for both; far corners (2, 1, 1) and (1, 1, 2).
    AddTriangleAt(0, 0, 0, 1, 0, 0, 1, 1, 1);
    AddTriangleAt(0, 0, 0, 1, 1, 1, 0, 0, 1);
    qvx7_BuildLevelBoxTree();
    ASSERT_EQ(gTriangles[0].ownerNode, gTriangles[1].ownerNode);
    editMode = kEditGame;
    const Vector3 farCorners[2][2] = {{V(2, 2, 1), V(2, 0, 1)}, {V(1, 2, 2), V(1, 0, 2)}};
    for (int swapped = 0; swapped < 2; swapped++) {
        if (swapped) std::swap(gTriangles[0], gTriangles[1]);
        for (const auto &segment : farCorners) {
            Vector3 point = V(0, 0, 0), scratch;
            vecDistance = 65535;
            EXPECT_TRUE(qvx7_CollideLineSegmentWorld(segment[0], segment[1], &point)) << swapped;
            EXPECT_EQ(point.y, 1.0f) << swapped;
            EXPECT_TRUE(qvx7_LineSegmentColliding(segment[0], segment[1], &scratch)) << swapped;
        }
    }
}

// The editor, testing every triangle, and the running game, through the tree, agree on grazing segments.
TEST_F(SegmentLevel, GrazingSegmentsHitOnlyWhereTheyCrossTheTriangleInBothModes)
{
    AddTriangleAt(kTilted[0], kTilted[1], kTilted[2], kTilted[3], kTilted[4], kTilted[5], kTilted[6], kTilted[7], kTilted[8]);
    qvx7_BuildLevelBoxTree();
    for (const GrazingRow &row : kGrazing)
        for (int mode : {kEditLevel, kEditGame}) {
            editMode = mode;
            Vector3 point = V(0, 0, 0), scratch;
            vecDistance = 65535;
            const bool hit = row.result == 1;
            EXPECT_EQ(qvx7_CollideLineSegmentWorld(row.start, row.end, &point), hit) << row.name << ", mode " << mode;
            EXPECT_EQ(qvx7_LineSegmentColliding(row.start, row.end, &scratch), hit) << row.name << ", mode " << mode;
            if (hit) {
                EXPECT_NEAR(point.x, row.point.x, 1e-4) << row.name << ", mode " << mode;
            }
        }
}

// From a point inside a closed box of 432 triangles, segments through each of its vertices and the middle
// of each side of its triangles, reaching as far again beyond: the editor, which tests every triangle,
// hits the box where each was aimed, and the running game gives exactly the same answers.
TEST_F(SegmentLevel, SegmentsThroughTheCornersAndSidesOfAClosedBoxHitInBothModes)
{
    const struct {
        const char *name;
        Vector3 low, high;
        float turnX, turnY;  // radians about x, then about y, around low
        Vector3 inner;       // the start, as fractions of the box's sides
    } rows[] = {
        {"the unit box, from its middle", V(0, 0, 0), V(1, 1, 1), 0, 0, V(0.5f, 0.5f, 0.5f)},
        {"about the origin, from near a corner", V(-2.5f, -1.3f, -3.7f), V(4.1f, 2.9f, 1.7f), 0, 0, V(0.1f, 0.85f, 0.2f)},
        {"far from the origin", V(30001.3f, -2002.7f, 11000.9f), V(30013.1f, -1995.1f, 11004.3f), 0, 0, V(0.4f, 0.3f, 0.6f)},
        {"turned", V(-1.1f, 0.3f, 2.2f), V(5.3f, 1.9f, 3.3f), 0.4f, 0.7f, V(0.6f, 0.5f, 0.45f)},
        {"turned, from its middle", V(-1, -1, -1), V(1, 1, 1), 0.3f, 0.2f, V(0.5f, 0.5f, 0.5f)},
        {"a thin slab", V(0, 0, 0), V(10, 0.05f, 7), 0, 0, V(0.3f, 0.5f, 0.7f)},
    };
    struct Answer {
        bool nearest, any;
        float distance;
        Vector3 point;
    };
    for (const auto &row : rows) {
        ResetLevel();
        const float cx = std::cos(row.turnX), sx = std::sin(row.turnX), cy = std::cos(row.turnY), sy = std::sin(row.turnY);
        auto place = [&](float i, float j, float k) {
            const Vector3 d = V((row.high.x - row.low.x) * i, (row.high.y - row.low.y) * j, (row.high.z - row.low.z) * k);
            const Vector3 t = V(d.x, cx * d.y - sx * d.z, sx * d.y + cx * d.z);
            return V(row.low.x + cy * t.x + sy * t.z, row.low.y + t.y, row.low.z - sy * t.x + cy * t.z);
        };
        const auto sides = MakeClosedBox(6, place);
        qvx7_BuildLevelBoxTree();
        const Vector3 start = place(row.inner.x, row.inner.y, row.inner.z);
        std::vector<Vector3> targets;
        for (uint32_t v = 0; v < gNumVertices; v++) targets.push_back(V(gVertices[v].x, gVertices[v].y, gVertices[v].z));
        for (const auto &side : sides) {
            const MeshVertex &a = gVertices[side.first], &b = gVertices[side.second];
            targets.push_back(V(0.5f * (a.x + b.x), 0.5f * (a.y + b.y), 0.5f * (a.z + b.z)));
        }
        ASSERT_EQ(gNumTriangles, 432u) << row.name;
        ASSERT_EQ(targets.size(), 866u) << row.name;
        int missed = 0, differ = 0;
        for (const Vector3 &target : targets) {
            const Vector3 end = V(2 * target.x - start.x, 2 * target.y - start.y, 2 * target.z - start.z);
            Answer answers[2];
            for (int m = 0; m < 2; m++) {
                editMode = m ? kEditGame : kEditLevel;
                Answer &a = answers[m];
                Vector3 scratch;
                vecDistance = 65535;
                a.point = V(0, 0, 0);
                a.nearest = qvx7_CollideLineSegmentWorld(start, end, &a.point);
                a.distance = vecDistance;
                a.any = qvx7_LineSegmentColliding(start, end, &scratch);
            }
            const Answer &editor = answers[0], &game = answers[1];
            const double aimed = std::sqrt(std::pow((double)target.x - start.x, 2) + std::pow((double)target.y - start.y, 2) +
                                           std::pow((double)target.z - start.z, 2));
            missed += !editor.nearest || !editor.any || std::fabs(editor.distance - aimed) > 1e-5 * (aimed + std::fabs(start.x));
            differ += game.nearest != editor.nearest || game.any != editor.any || game.distance != editor.distance ||
                      game.point.x != editor.point.x || game.point.y != editor.point.y || game.point.z != editor.point.z;
        }
        EXPECT_EQ(missed, 0) << row.name;
        EXPECT_EQ(differ, 0) << row.name;
    }
}

#if QVX_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes(void);  // the address sanitizer's own heap
#endif

// Bytes the heap has handed out and not had back.
static size_t HeapInUse()
{
#if QVX_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
#endif
}

// The running game makes the tree at its first query after a build; forgetting it gives its room back.
TEST_F(SegmentLevel, ForgettingTheTreeGivesBackItsRoom)
{
    MakeGrid(100);
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    Vector3 scratch;
    const size_t before = HeapInUse();
    qvx7_LineSegmentColliding(V(0.5f, 1, 0.5f), V(0.5f, -1, 0.5f), &scratch);
    const size_t made = HeapInUse();
    qvx7_ForgetSegmentTree();
    const size_t forgotten = HeapInUse();
    EXPECT_GT(made, before + 20000 * 40);  // at least a slot a triangle
    EXPECT_LE(forgotten, before);
}

// The nearest hit by a pass over the triangles that have a node, in index order, as the running game
// sees the level: a hit strictly nearer than *distance lowers it and moves *point. True when any was hit.
static bool PassOverPlacedTriangles(Vector3 a, Vector3 b, float *distance, Vector3 *point)
{
    bool found = false;
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        Vector3 hit;
        if (!gTriangles[t].ownerNode || !qvx7_TriangleCornersExist(gTriangles[t]) ||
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
            float expectedDistance = 65535;
            Vector3 expectedPoint, point, scratch;
            const bool expected = PassOverPlacedTriangles(a, b, &expectedDistance, &expectedPoint);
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

// Both queries of the segment a-b, starting from the distance `before`, against a pass over every placed
// triangle: the same answers and distance, and the same point when a nearer hit moved the distance
// (`nearer`).
static ::testing::AssertionResult AnswersAsAPassOverPlacedTriangles(Vector3 a, Vector3 b, float before, bool *nearer)
{
    Vector3 expectedPoint = V(7, 7, 7), point = V(7, 7, 7), scratch;
    float expectedDistance = before;
    const bool expected = PassOverPlacedTriangles(a, b, &expectedDistance, &expectedPoint);
    vecDistance = before;
    if (qvx7_CollideLineSegmentWorld(a, b, &point) != expected)
        return ::testing::AssertionFailure() << "the nearest hit answers " << !expected;
    if (qvx7_LineSegmentColliding(a, b, &scratch) != expected)
        return ::testing::AssertionFailure() << "the any-hit test answers " << !expected;
    if (vecDistance != expectedDistance)
        return ::testing::AssertionFailure() << "distance " << vecDistance << ", the pass's " << expectedDistance;
    *nearer = vecDistance != before;
    if (*nearer && (point.x != expectedPoint.x || point.y != expectedPoint.y || point.z != expectedPoint.z))
        return ::testing::AssertionFailure() << "the point differs from the pass's";
    return ::testing::AssertionSuccess();
}

// 100,000 segments of every kind (long, short, vertical through the grid lines of a flat floor, lying in
// its plane, starting on a corner; some with a small starting vecDistance) against a level of a flat and
// a rolling grid and a triangle soup, on the fresh tree and after triangles moved, went and were added:
// the same answers, distances and points, bit for bit, as a pass over every placed triangle.
TEST_F(SegmentLevel, TheQueriesAnswerAsAPassOverEveryPlacedTriangle)
{
    std::mt19937 random(5);
    MakeGrid(20);
    for (uint32_t i = 0; i < gNumVertices; i++)
        if (gVertices[i].x > 10) gVertices[i].y = std::sin(gVertices[i].x) + std::cos(gVertices[i].z * 0.7f);
    AddRandomTriangles(random, 500, 14, 3);
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    std::uniform_real_distribution<float> unit(0, 1);
    auto in = [&](float lo, float hi) { return lo + (hi - lo) * unit(random); };
    auto line = [&] { return (float)(int)in(0, 21); };
    std::uniform_int_distribution<uint32_t> anyTriangle(0, 1200);
    const std::function<void()> changes[] = {
        [] {},
        [&] { for (int i = 0; i < 300; i++) std::swap(gTriangles[anyTriangle(random)], gTriangles[anyTriangle(random)]); },
        [&] { for (int i = 0; i < 50; i++) qvx7_DeleteTriangle((int32_t)anyTriangle(random)); },
        [&] { AddRandomTriangles(random, 100, 14, 3); },
    };
    int hits = 0;
    for (const auto &change : changes) {
        change();
        for (int i = 0; i < 25000; i++) {
            Vector3 a = V(in(-5, 25), in(-5, 5), in(-5, 25)), b;
            switch (i % 5) {
            case 0: b = V(in(-5, 25), in(-5, 5), in(-5, 25)); break;
            case 1: b = V(a.x + in(-2, 2), a.y + in(-2, 2), a.z + in(-2, 2)); break;
            case 2: a = V(line(), 3, in(0, 20)), b = V(a.x, -3, a.z); break;
            case 3: a = V(in(-5, 25), 0, line()), b = V(in(-5, 25), 0, a.z); break;
            default: {
                const MeshVertex &v = gVertices[anyTriangle(random) % gNumVertices];
                a = V(v.x, v.y, v.z);
            }
            }
            bool nearer = false;
            ASSERT_TRUE(AnswersAsAPassOverPlacedTriangles(a, b, i % 7 ? 65535.0f : in(0, 20), &nearer)) << i;
            hits += nearer;
        }
    }
    EXPECT_GT(hits, 20000);
}

// Triangles reaching to infinity or holding a corner that is not a number lie in boxes the tree cannot
// measure: the queries still answer as a pass over every triangle, with huge and tiny triangles beside
// them.
TEST_F(SegmentLevel, TrianglesWithoutFiniteBoxesAnswerAsAPassOverEveryTriangle)
{
    std::mt19937 random(8);
    MakeGrid(8);
    AddTriangleAt(2, 1, 2, INFINITY, 1, 3, 3, 1, 2);
    AddTriangleAt(5, -1, 5, 6, -1, 5, 5, NAN, 6);
    AddTriangleAt(-1e6f, 2, -1e6f, 1e6f, 2, -1e6f, 0, 2, 1e6f);
    AddTriangleAt(4, 0.5f, 4, 4.001f, 0.5f, 4, 4, 0.5f, 4.001f);
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    std::uniform_real_distribution<float> place(-2, 10), height(-3, 3);
    int hits = 0;
    for (int i = 0; i < 4000; i++) {
        const Vector3 a = V(place(random), height(random), place(random)), b = V(place(random), height(random), place(random));
        bool nearer = false;
        ASSERT_TRUE(AnswersAsAPassOverPlacedTriangles(a, b, 65535, &nearer)) << i;
        hits += nearer;
    }
    EXPECT_GT(hits, 1000);
}

// A level far from the coordinates' origin, where a float corner is a coarse measure of the box tree's
// grid steps: short and long segments still answer as a pass over every triangle.
TEST_F(SegmentLevel, ALevelFarFromTheOriginAnswersAsAPassOverEveryTriangle)
{
    std::mt19937 random(13);
    MakeGrid(12);
    AddRandomTriangles(random, 300, 6, 1);
    for (uint32_t i = 0; i < gNumVertices; i++) gVertices[i].x += 2e5f, gVertices[i].y -= 3e4f, gVertices[i].z += 7e4f;
    qvx7_BuildLevelBoxTree();
    editMode = kEditGame;
    std::uniform_real_distribution<float> place(-7, 13), reach(-1, 1);
    int hits = 0;
    for (int i = 0; i < 6000; i++) {
        const Vector3 a = V(2e5f + place(random), -3e4f + place(random), 7e4f + place(random));
        const Vector3 b = i % 2 ? V(a.x + reach(random), a.y + reach(random), a.z + reach(random))
                                : V(2e5f + place(random), -3e4f + place(random), 7e4f + place(random));
        bool nearer = false;
        ASSERT_TRUE(AnswersAsAPassOverPlacedTriangles(a, b, 65535, &nearer)) << i;
        hits += nearer;
    }
    EXPECT_GT(hits, 1000);
}
