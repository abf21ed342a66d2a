// Vector and scalar helpers: the arithmetic order, zero-length cases and the inclusive bounds.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/math/math_helpers.h"

// Each coordinate is compared within tol; a tol of 0 demands exact values.
static void ExpectVec(Vector3 v, float x, float y, float z, float tol = 1e-6f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(MathVector, ZeroLengthVectorsStayZero)
{
    Vector3 zero = {0, 0, 0};
    // Normalize takes a pointer; for a zero vector the result must be exact zeros, not NaN, and
    // the argument must stay zero as well.
    Vector3 n = qvx7_Normalize(&zero);
    ExpectVec(n, 0, 0, 0, 0);
    ExpectVec(zero, 0, 0, 0, 0);
    // Three identical corners give a zero cross product, and the normal must stay exactly zero.
    ExpectVec(qvx7_GetNormalOfTrig(1, 2, 3, 1, 2, 3, 1, 2, 3), 0, 0, 0, 0);
    // Collinear corners are degenerate too.
    ExpectVec(qvx7_GetNormalOfTrig(0, 0, 0, 1, 1, 1, 2, 2, 2), 0, 0, 0, 0);
}

TEST(MathVector, NormalFollowsWinding)
{
    ExpectVec(qvx7_GetNormalOfTrig(0, 0, 0, 1, 0, 0, 0, 1, 0), 0, 0, 1);
    // Swapping the last two corners reverses the winding and so flips the normal from +z to -z.
    ExpectVec(qvx7_GetNormalOfTrig(0, 0, 0, 0, 1, 0, 1, 0, 0), 0, 0, -1);
    Vector3 v = {3, 0, 4};
    // (3,0,4) has length 5, giving (0.6, 0, 0.8).
    ExpectVec(qvx7_Normalize(&v), 0.6f, 0, 0.8f);
    ExpectVec(qvx7_CrossProduct(1, 0, 0, 0, 1, 0), 0, 0, 1);
    // The difference (3,4,0) has length 5; the dot product is 4 + 10 + 18 = 32.
    EXPECT_FLOAT_EQ(qvx7_VectorDistance(1, 2, 3, 4, 6, 3), 5.0f);
    EXPECT_FLOAT_EQ(qvx7_DotProduct(1, 2, 3, 4, 5, 6), 32.0f);
}

TEST(MathVector, ComparisonsAndSetters)
{
    EXPECT_TRUE(qvx7_EqualVector(1, 2, 3, 1, 2, 3));
    // Equality is exact: a difference of 0.0001 in z already fails.
    EXPECT_FALSE(qvx7_EqualVector(1, 2, 3, 1, 2, 3.0001f));
    // Two points match when their y values are equal, or when both their x and z values are equal.
    struct { float a[3], b[3]; bool same; } cases[] = {
        {{1, 5, 2}, {9, 5, 7}, true},   // same height
        {{1, 5, 2}, {1, 8, 2}, true},   // same x and z
        {{1, 5, 2}, {1, 8, 3}, false},  // only x matches
        {{1, 5, 2}, {4, 8, 2}, false},  // only z matches
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_VectorSameHeightOrLocation(c.a[0], c.a[1], c.a[2], c.b[0], c.b[1], c.b[2]), c.same);

    Vector3 v;
    qvx7_Vector_ModSet(&v, 1, 2, 3, 0.5f, -2, 10);
    // ModSet adds the second triple to the first: (1 + 0.5, 2 - 2, 3 + 10) = (1.5, 0, 13).
    ExpectVec(v, 1.5f, 0, 13, 0);
    qvx7_Vector_Set(&v, 7, 8, 9);
    ExpectVec(v, 7, 8, 9, 0);
}

TEST(MathScalar, RoundTruncatesThenAddsOneFromAHalf)
{
    // A positive input gains one when its fraction is at least a half (2.5 to 3, 0.5 to 1);
    // negative inputs only truncate toward zero, so -1.7 gives -1 and -0.5 gives 0.
    struct { float in; int32_t out; } cases[] = {
        {2.5f, 3}, {2.49f, 2}, {-1.7f, -1}, {-0.5f, 0}, {0.5f, 1}, {0.0f, 0}, {-3.0f, -3},
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_Round(c.in), c.out) << c.in;
}

TEST(MathScalar, AbsMaxKeepsSignAndPrefersSecondOnTies)
{
    // The result is whichever argument has the larger magnitude, with its sign kept; on a tie (2
    // and -2) the second one wins.
    EXPECT_EQ(qvx7_AbsMax(-3, 2), -3);
    EXPECT_EQ(qvx7_AbsMax(2, -3), -3);
    EXPECT_EQ(qvx7_AbsMax(2, -2), -2);
    EXPECT_EQ(qvx7_SquareOf(-4), 16);
}

TEST(MathScalar, PtInRectIncludesAllEdges)
{
    // QvxPoint holds v then h: v is checked against top and bottom (10 to 30), h against left and
    // right (20 to 40), and every edge counts as inside.
    QvxRect r = {10, 20, 30, 40};  // top, left, bottom, right
    struct { int16_t v, h; bool in; } cases[] = {
        {10, 20, true}, {30, 40, true}, {20, 30, true},
        {9, 30, false}, {31, 30, false}, {20, 19, false}, {20, 41, false},
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_PtInRect(QvxPoint{c.v, c.h}, &r), c.in) << c.v << "," << c.h;
}

TEST(MathScalar, ListExtremesStartFromTheirFixedBounds)
{
    // The first argument is the count and the rest are doubles passed as varargs; with 5.0 given
    // twice, the first index (1) wins.
    EXPECT_EQ(qvx7_GetHighestFloatIndexOfList(4, 1.0, 5.0, 5.0, 2.0), 1);  // first greatest
    // Values below the starting bound of -32767 never replace it, so index 0 comes back although
    // it is not the greater value.
    EXPECT_EQ(qvx7_GetHighestFloatIndexOfList(2, -40000.0, -50000.0), 0);  // nothing beats -32767
    EXPECT_EQ(qvx7_GetHighestFloatIndexOfList(3, -40000.0, -50000.0, -1.0), 2);
    EXPECT_EQ(qvx7_GetLowestFloatIndexOfList(4, 3.0, 0.5, 0.5, 9.0), 1);
    // Both values lie above the lowest search's starting bound, so index 0 is returned; a count of
    // 0 also gives 0.
    EXPECT_EQ(qvx7_GetLowestFloatIndexOfList(2, 40000.0, 50000.0), 0);
    EXPECT_EQ(qvx7_GetLowestFloatIndexOfList(0), 0);
}

// The one rule sizes, factors and turns share where they enter: 0 or a normal float, either sign.
TEST(MathScalar, ZeroOrNormalRefusesSubnormalsAndNonFinite)
{
    const struct {
        const char *name;
        float value;
        bool taken;
    } rows[] = {
        {"zero", 0.0f, true},
        {"negative zero", -0.0f, true},
        {"one", 1.0f, true},
        {"smallest normal", 1.17549435e-38f, true},
        {"negative smallest normal", -1.17549435e-38f, true},
        {"largest float", 3.40282347e38f, true},
        {"largest subnormal", 1.17549421e-38f, false},
        {"smallest subnormal", 1.4e-45f, false},
        {"negative subnormal", -1e-40f, false},
        {"infinity", INFINITY, false},
        {"negative infinity", -INFINITY, false},
        {"NaN", NAN, false},
    };
    // Each row carries a name so that a failure shows which kind of value broke; the largest
    // subnormal lies just below the smallest normal and must be refused.
    for (const auto &row : rows) EXPECT_EQ(qvx7_ZeroOrNormal(row.value), row.taken) << row.name;
}
