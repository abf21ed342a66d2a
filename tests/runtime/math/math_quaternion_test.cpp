// Quaternions, 3x3 matrix inverse and the random generator.
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/math/math_helpers.h"

// Compares the four components within tol, in x, y, z, w order.
static void ExpectQuat(Quaternion q, float x, float y, float z, float w, float tol = 1e-5f)
{
    EXPECT_NEAR(q.x, x, tol);
    EXPECT_NEAR(q.y, y, tol);
    EXPECT_NEAR(q.z, z, tol);
    EXPECT_NEAR(q.w, w, tol);
}

TEST(MathQuaternion, MatrixRoundTripTouchesOnlyTheRotationPart)
{
    float s = std::sqrt(0.5f);
    // Each case is normalised before use, so only unit quaternions reach the conversion.
    Quaternion cases[] = {{0, 0, 0, 1}, {s, 0, 0, s}, {0, -s, 0, s}, {0.5f, -0.5f, 0.5f, 0.5f}, {0.1f, 0.7f, -0.1f, 0.7f}};
    for (Quaternion q : cases) {
        float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
        q = {q.x / len, q.y / len, q.z / len, q.w / len};
        float m[16];
        // Filling with 42 shows any write outside the nine rotation entries; indices 3, 7, 11 and
        // 12 to 15 must keep it.
        for (float &e : m)
            e = 42;
        qvx7_MatrixFromQuaternion(q.x, q.y, q.z, q.w, m);
        for (int i : {3, 7, 11, 12, 13, 14, 15})
            EXPECT_EQ(m[i], 42);
        ExpectQuat(qvx7_QuaternionFromMatrix(m), q.x, q.y, q.z, q.w);
        // A pure rotation matrix has determinant 1, so this also checks that the conversion adds
        // no scale.
        EXPECT_NEAR(qvx7_MatrixDeterminant(m), 1.0f, 1e-5f);
    }
    // The sign comes from the sign bit of the difference: -0 counts as negative.
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, -0.0f, 1, 0, 0, 0, 0, 1};
    EXPECT_TRUE(std::signbit(qvx7_QuaternionFromMatrix(m).x));
}

TEST(MathQuaternion, HamiltonProduct)
{
    Quaternion i = {1, 0, 0, 0}, j = {0, 1, 0, 0}, one = {0, 0, 0, 1}, q = {0.1f, 0.2f, 0.3f, 0.9f};
    // i times j gives k and j times i gives -k, so the product keeps the Hamilton order of its
    // arguments.
    ExpectQuat(qvx7_MultiplyQuaternions(i, j), 0, 0, 1, 0);
    ExpectQuat(qvx7_MultiplyQuaternions(j, i), 0, 0, -1, 0);
    ExpectQuat(qvx7_MultiplyQuaternions(one, q), q.x, q.y, q.z, q.w);
    ExpectQuat(qvx7_MultiplyQuaternions(q, one), q.x, q.y, q.z, q.w);
}

TEST(MathQuaternion, SlerpEndsShorterArcAndNearlyEqualInputs)
{
    float s = std::sqrt(0.5f);
    Quaternion a = {0, 0, 0, 1}, b = {0, 0, s, s};
    ExpectQuat(qvx7_SlerpQuaternions(a, b, 0), 0, 0, 0, 1);
    ExpectQuat(qvx7_SlerpQuaternions(a, b, 1), 0, 0, s, s);
    // b is a 90-degree turn about z, with a half-angle of 45 degrees; halfway is a 45-degree turn,
    // whose half-angle pi/8 gives the expected sine and cosine.
    ExpectQuat(qvx7_SlerpQuaternions(a, b, 0.5f), 0, 0, std::sin(M_PI / 8), std::cos(M_PI / 8));

    Quaternion negB = {0, 0, -s, -s};  // a . b < 0: a is negated
    // With a negated, the start comes back as (0,0,0,-1) rather than a itself.
    ExpectQuat(qvx7_SlerpQuaternions(a, negB, 0), 0, 0, 0, -1);
    ExpectQuat(qvx7_SlerpQuaternions(a, negB, 1), 0, 0, -s, -s);

    ExpectQuat(qvx7_SlerpQuaternions(a, a, 0.3f), 0, 0, 0, 1);  // |cos| >= 1 returns a
    Quaternion near = {0, 0, 0.0004f, std::sqrt(1 - 0.0004f * 0.0004f)};
    // The expected z of 0.0002 is half of 0.0004 although t is 0.9, so for inputs this close the
    // result does not follow t.
    ExpectQuat(qvx7_SlerpQuaternions(a, near, 0.9f), 0, 0, 0.0002f, 1);  // the plain average
}

TEST(MathQuaternion, InverseOfTheRotationPart)
{
    // A rotation about z by 90 degrees, scaled by 2 on x, with a translation that stays out of it.
    float m[16] = {0, 2, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    float inv[16];
    for (float &e : inv)
        e = 42;
    // The 3x3 part is a 90-degree turn with one axis scaled by 2, giving 2; the translation 5, 6,
    // 7 sits at indices 12 to 14 and takes no part.
    EXPECT_FLOAT_EQ(qvx7_MatrixDeterminant(m), 2.0f);
    qvx7_ComputeInverseMatrix(m, inv);
    for (int i : {3, 7, 11, 12, 13, 14, 15})
        EXPECT_EQ(inv[i], 42);
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++) {
            float sum = 0;
            for (int k = 0; k < 3; k++)
                sum += m[r + 4 * k] * inv[k + 4 * c];
            EXPECT_NEAR(sum, r == c ? 1.0f : 0.0f, 1e-6f) << r << "," << c;
        }
    // Passing the same array as input and output must give the same nine entries as the call with
    // a separate output.
    qvx7_ComputeInverseMatrix(m, m);  // in place
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10})
        EXPECT_EQ(m[i], inv[i]);
}

TEST(MathRandom, RanrotSequence)
{
    qvx7_RANROT_init(0);
    EXPECT_EQ(qvx7_RANROT_rand(), 0xFFFEFFFFu);  // every bit but bit 16: not a pure rotation
    uint32_t first[4];
    // Reseeding with 12345 must replay the same four values, so the sequence depends only on the
    // seed.
    qvx7_RANROT_init(12345);
    for (uint32_t &v : first)
        v = qvx7_RANROT_rand();
    qvx7_RANROT_init(12345);
    for (uint32_t v : first)
        EXPECT_EQ(qvx7_RANROT_rand(), v);

    // RandomOfTwo picks by the parity of the next value.
    qvx7_RANROT_init(777);
    uint32_t next = qvx7_RANROT_rand();
    qvx7_RANROT_init(777);
    // After reseeding with 777, RandomOfTwo consumes the same value next: an odd value picks the
    // second argument, an even one the first.
    EXPECT_EQ(qvx7_RandomOfTwo(1, 2), (next & 1) ? 2 : 1);
}
