// Angle wrapping, direction angles and point rotations.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/math/math_helpers.h"

// Each coordinate is compared within tol; a tol of 0 demands exact values, as the identical-points
// case of the vector angles does.
static void ExpectVec(Vector3 v, float x, float y, float z, float tol = 1e-5f)
{
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
    EXPECT_NEAR(v.z, z, tol);
}

TEST(MathAngles, CorrectDegreeWrapsIntoRangeKeepingBothEnds)
{
    // The cases trace the wrap: 540 - 360 = 180 and -540 + 360 = -180 keep both ends, -190 + 360 =
    // 170, and 1e6 leaves 280 after 2777 whole turns (999720), which lands at 280 - 360 = -80.
    struct { float in, out; } cases[] = {
        {180, 180}, {-180, -180}, {540, 180}, {-190, 170}, {0, 0}, {360, 0}, {-540, -180},
        {1.0e6f, -80}, {-1.0e6f, 80},
    };
    for (auto &c : cases)
        EXPECT_FLOAT_EQ(qvx7_GetCorrectDegree(c.in), c.out) << c.in;
}

TEST(MathAngles, CorrectDegreeEndsOnHugeAndNonFiniteAngles)
{
    // A step of 360 does not change these floats; they must still come back in range.
    for (float huge : {1.0e30f, -1.0e30f, 3.0e38f, 16777216.0f * 64}) {
        // Only the range is checked for these, since no exact value is expected; infinities must
        // come back unchanged and NaN stays NaN.
        float r = qvx7_GetCorrectDegree(huge);
        EXPECT_GE(r, -180.0f) << huge;
        EXPECT_LE(r, 180.0f) << huge;
    }
    float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(qvx7_GetCorrectDegree(inf), inf);
    EXPECT_EQ(qvx7_GetCorrectDegree(-inf), -inf);
    EXPECT_TRUE(std::isnan(qvx7_GetCorrectDegree(std::nanf(""))));
}

TEST(MathAngles, HeldAngleWrapsAndGivesZeroForWhatNoTurnHolds)
{
    const float inf = std::numeric_limits<float>::infinity();
    // Unlike GetCorrectDegree, a subnormal, an infinity and NaN all give 0 here, while the
    // smallest normal passes through unchanged; 1e8 leaves 280 after 277777 turns and so gives
    // -80.
    struct { const char *what; float in, out; } cases[] = {
        {"past a whole turn", 370, 10},
        {"a large turn", 1.0e8f, -80},
        {"the largest float", 3.4e38f, -136},
        {"a subnormal", 1.0e-40f, 0},
        {"the smallest normal", 1.17549435e-38f, 1.17549435e-38f},
        {"an infinity", -inf, 0},
        {"NaN", std::nanf(""), 0},
        {"the far end kept", -180, -180},
    };
    for (auto &c : cases)
        EXPECT_EQ(qvx7_HeldAngle(c.in), c.out) << c.what;
}

TEST(MathAngles, HeldAngleOfAnyFloatIsWithinATurnAndZeroOrNormal)
{
    uint32_t seed = 20261216;
    for (int i = 0; i < 200000; i++) {
        // The seed advances as a linear congruential sequence wrapping at 2^32, and its raw bits
        // are read as a float, so the inputs cover NaNs, infinities, subnormals and huge values
        // alike.
        seed = seed * 1664525u + 1013904223u;
        float in;
        memcpy(&in, &seed, sizeof in);
        const float out = qvx7_HeldAngle(in);
        // Every result must be 0 or a normal float no farther than 180 from zero.
        ASSERT_TRUE(out == 0 || (std::isnormal(out) && std::fabs(out) <= 180)) << in << " gives " << out;
    }
}

TEST(MathAngles, InverseDegree)
{
    // The expected values are the angle minus 360 for 0 and 90 and the angle plus 360 for -90, so
    // 0 is taken as non-negative.
    EXPECT_EQ(qvx7_InverseDegree(0), -360);
    EXPECT_EQ(qvx7_InverseDegree(90), -270);
    EXPECT_EQ(qvx7_InverseDegree(-90), 270);
}

TEST(MathAngles, DirToAnglesGivesHeadingAndPitch)
{
    // Each row gives the direction, then the expected X and Y: X follows the y part, with a
    // downward y giving a positive 90, and Y the heading in the x-z plane, 0 along +z and 90 along
    // +x.
    struct { float d[3], x, y; } cases[] = {
        {{0, 0, 1}, 0, 0},     {{1, 0, 0}, 0, 90},     {{-1, 0, 0}, 0, -90},
        {{0, 0, -1}, 0, 180},  {{0, -1, 0}, 90, 90},   {{0, 1, 1}, -45, 0},
        {{-1, 0, 1}, 0, -45},  {{0, 0, 1.1f}, 0, 0},   {{0.3f, 0, 0.7f}, 0, 23.198591f},
        // Squares of these overflow or underflow a float; the angles are those of the unit direction.
        {{1e20f, 1e20f, 1e20f}, -35.26439f, 45},  {{3.4e38f, 0, -3.4e38f}, 0, 135},
        {{1e-45f, 0, 1e-45f}, 0, 45},             {{1e-45f, 1e-45f, 0}, -45, 90},
        // No direction: the zero vector's angles, whatever is not finite.
        {{0, 0, 0}, 0, 90},  {{0, INFINITY, 0}, 0, 90},  {{-INFINITY, 0, 0}, 0, 90},  {{NAN, 0, 1}, 0, 90},
    };
    for (auto &c : cases) {
        // Starting the outputs at 1 shows that each one is written; Z must always come back as
        // exactly 0.
        float X = 1, Y = 1, Z = 1;
        qvx7_DirToAngles(c.d[0], c.d[1], c.d[2], &X, &Y, &Z);
        EXPECT_NEAR(X, c.x, 1e-4f) << c.d[0] << "," << c.d[1] << "," << c.d[2];
        EXPECT_NEAR(Y, c.y, 1e-4f) << c.d[0] << "," << c.d[1] << "," << c.d[2];
        EXPECT_EQ(Z, 0.0f);
    }
}

TEST(MathAngles, VectorAnglesInThreePlanes)
{
    ExpectVec(qvx7_GetVectorAngles(Vector3{2, 3, 4}, Vector3{2, 3, 4}), 0, 0, 0, 0);
    // d = (1, 0, 0): (y, z) has no radius; (z, x) = (0, 1) gives 0; (y, x) = (0, 1) gives 0.
    ExpectVec(qvx7_GetVectorAngles(Vector3{1, 0, 0}, Vector3{0, 0, 0}), 0, 0, 0);
    // d = (0, 1, -1): (y, z) mirrors to 180 - 45; (z, x) = (-1, 0) is -90; (y, x) = (1, 0) is 90.
    ExpectVec(qvx7_GetVectorAngles(Vector3{0, 1, -1}, Vector3{0, 0, 0}), 135, -90, 90, 1e-4f);
}

TEST(MathAngles, EularAnglesOfSingleAxisRotations)
{
    // Each single-axis turn must come back on its own axis with the same signed angle, to within
    // 1e-3.
    ExpectVec(qvx7_GetEularAngles(30, 1, 0, 0), 30, 0, 0, 1e-3f);
    ExpectVec(qvx7_GetEularAngles(30, 0, 1, 0), 0, 30, 0, 1e-3f);
    ExpectVec(qvx7_GetEularAngles(-30, 0, 0, 1), 0, 0, -30, 1e-3f);
    ExpectVec(qvx7_GetEularAngles(390, 0, 0, 2), 0, 0, 30, 1e-3f);  // wrapped angle, unnormalised axis
    ExpectVec(qvx7_GetEularAngles(45, 0, 0, 0), 0, 0, 0, 1e-3f);    // no axis: no rotation
}

TEST(MathRotate, ZeroAnglesAndCentreKeepThePointBitForBit)
{
    Vector3 p = {0.1f, 0.7f, 0.3f}, c = {0.3f, 0.2f, 0.9f};
    Vector3 r = qvx7_RotateVector(p, c, 0, 0, 0);
    // memcmp demands the very same bits, so a zero turn and a point at the centre must come back
    // untouched, not merely close.
    EXPECT_EQ(std::memcmp(&r, &p, sizeof r), 0);
    r = qvx7_RotateVector(c, c, 10, 20, 30);
    EXPECT_EQ(std::memcmp(&r, &c, sizeof r), 0);
}

TEST(MathRotate, RightHandedTurnsInXYZOrder)
{
    // Each row is the point, the x, y and z turns in degrees, and the expected result, all about
    // the origin; (1,0,0) turned 90 about y goes to (0,0,-1), as in a right-handed frame.
    struct { Vector3 p; float a[3]; Vector3 want; } cases[] = {
        {{0, 1, 0}, {90, 0, 0}, {0, 0, 1}},
        {{1, 0, 0}, {0, 90, 0}, {0, 0, -1}},
        {{1, 0, 0}, {0, 0, 90}, {0, 1, 0}},
        {{0, 1, 0}, {90, 90, 0}, {1, 0, 0}},   // x first, then y
        {{0, 0, -2}, {0, 180, 0}, {0, 0, 2}},  // a negative second coordinate mirrors the polar angle
        {{1, 0, 0}, {90, 0, 0}, {1, 0, 0}},    // the point lies on the axis
    };
    for (auto &c : cases) {
        Vector3 r = qvx7_RotateVector(c.p, Vector3{0, 0, 0}, c.a[0], c.a[1], c.a[2]);
        ExpectVec(r, c.want.x, c.want.y, c.want.z);
    }
    // The offset (1,0,0) from the centre (5,5,5) turns 90 degrees about z to (0,1,0), and adding
    // the centre back gives (5,6,5).
    ExpectVec(qvx7_RotateVector(Vector3{6, 5, 5}, Vector3{5, 5, 5}, 0, 0, 90), 5, 6, 5);
}

TEST(MathRotate, DenormalCoordinatesGiveNoNaN)
{
    // Squaring 4.5e-23 gives about 2e-45, in the subnormal range, yet the 90-degree turn about x
    // must carry the point onto z with its length kept.
    Vector3 r = qvx7_RotateVector(Vector3{0, 4.5e-23f, 0}, Vector3{0, 0, 0}, 90, 0, 0);
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z));
    EXPECT_NEAR(r.z, 4.5e-23f, 1e-23f);
}

TEST(MathRotate, ArbitraryAxis)
{
    Vector3 o = {0, 0, 0};
    ExpectVec(qvx7_RotateVectorArbitrary(Vector3{1, 0, 0}, o, Vector3{0, 1, 0}, 90), 0, 0, -1);
    // A 120-degree turn about (1,1,1) carries the x axis onto the y axis.
    ExpectVec(qvx7_RotateVectorArbitrary(Vector3{1, 0, 0}, o, Vector3{1, 1, 1}, 120), 0, 1, 0);
    // A zero axis is expected to give (0,1,0), the result a 90-degree turn about z would give.
    ExpectVec(qvx7_RotateVectorArbitrary(Vector3{1, 0, 0}, o, Vector3{0, 0, 0}, 90), 0, 1, 0);
    // The axis (0,0,5) is not unit length: the offset (2,0,0) from (1,1,1) turns to (0,2,0), and
    // adding the centre back gives (1,3,1).
    ExpectVec(qvx7_RotateVectorArbitrary(Vector3{3, 1, 1}, Vector3{1, 1, 1}, Vector3{0, 0, 5}, 90), 1, 3, 1);
    // About the x axis it agrees with the Euler rotation.
    Vector3 p = {0.3f, -1.2f, 2.5f};
    Vector3 e = qvx7_RotateVector(p, o, 37, 0, 0);
    // The axis (2,0,0) is again not unit length; both rotations must agree to within 1e-5.
    ExpectVec(qvx7_RotateVectorArbitrary(p, o, Vector3{2, 0, 0}, 37), e.x, e.y, e.z);
}
