// Pure geometry of the kit: Euler angles and the closest points between two collisions.
#include "kit_fixture.h"

using namespace kit;

namespace {

// One table row: the name becomes the suffix of the generated test's name, and the three angles
// are in degrees, turned into radians in the test.
struct EulerCase {
    const char *name;
    double x, y, z;  // degrees
};

class EulerAngles : public ::testing::TestWithParam<EulerCase> {};

// Rz(z) Ry(y) Rx(x) multiplied out element by element in double, column-major.
void referenceMatrix(double x, double y, double z, double *out)
{
    // Each array holds three columns of three; Rx's second column is (0, cos x, sin x), a
    // right-handed turn about x, and ry and rz follow the same pattern.
    const double rx[9] = {1, 0, 0, 0, std::cos(x), std::sin(x), 0, -std::sin(x), std::cos(x)};
    const double ry[9] = {std::cos(y), 0, -std::sin(y), 0, 1, 0, std::sin(y), 0, std::cos(y)};
    const double rz[9] = {std::cos(z), std::sin(z), 0, -std::sin(z), std::cos(z), 0, 0, 0, 1};
    double zy[9];
    // zy = Rz times Ry: element (r, c), stored at c * 3 + r, sums row r of rz against column c of
    // ry.
    for (int c = 0; c < 3; c++)
        for (int r = 0; r < 3; r++) {
            zy[c * 3 + r] = 0;
            for (int k = 0; k < 3; k++)
                zy[c * 3 + r] += rz[k * 3 + r] * ry[c * 3 + k];
        }
    // out = (Rz Ry) Rx, so a vector is turned about x first, then y, then z; its element 2 works
    // out to -sin y.
    for (int c = 0; c < 3; c++)
        for (int r = 0; r < 3; r++) {
            out[c * 3 + r] = 0;
            for (int k = 0; k < 3; k++)
                out[c * 3 + r] += zy[k * 3 + r] * rx[c * 3 + k];
        }
}

TEST_P(EulerAngles, FollowTheRzRyRxConventionAndReadBack)
{
    const EulerCase &tc = GetParam();
    const double d = 3.14159265358979323846 / 180;
    // The reference is built from these float-rounded radians, so the 1e-6 tolerance below
    // measures only the engine's own arithmetic.
    const float angles[3] = {(float)(tc.x * d), (float)(tc.y * d), (float)(tc.z * d)};
    float m[16];
    NewtonSetEulerAngle(angles, m);
    double ref[9];
    referenceMatrix(angles[0], angles[1], angles[2], ref);
    for (int c = 0; c < 3; c++) {
        for (int r = 0; r < 3; r++)
            EXPECT_NEAR(m[c * 4 + r], ref[c * 3 + r], 1e-6);
        EXPECT_EQ(m[c * 4 + 3], 0.0f);
        EXPECT_EQ(m[12 + c], 0.0f);
    }
    EXPECT_EQ(m[15], 1.0f);

    float back[3];
    NewtonGetEulerAngle(m, back);
    // m[2] is -sin y, so this branch covers |y| below about 89.4 degrees; yUp, yDown and
    // nearGimbal (89.9) take the other, where x and z cannot be told apart.
    if (std::fabs(m[2]) < 0.99995f) {
        EXPECT_NEAR(back[0] / d, tc.x, 1e-3);
        EXPECT_NEAR(back[1] / d, tc.y, 1e-3);
        EXPECT_NEAR(back[2] / d, tc.z, 1e-3);
    } else {
        // Element 2 is clamped to +-0.999999 before y is taken from it.
        EXPECT_NEAR(std::fabs(back[1]), std::asin(std::min(std::fabs((double)m[2]), 0.999999)), 1e-6);
        // Near gimbal lock z reads back as zero, yet the matrix rebuilt from the returned angles
        // must still match the original.
        EXPECT_EQ(back[2], 0.0f);
        float rebuilt[16];
        NewtonSetEulerAngle(back, rebuilt);
        for (int i = 0; i < 16; i++)
            EXPECT_NEAR(rebuilt[i], m[i], 2e-3) << "element " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, EulerAngles,
                         ::testing::Values(EulerCase{"zero", 0, 0, 0}, EulerCase{"general", 10, 30, 20},
                                           EulerCase{"wide", -170, 45, 179}, EulerCase{"yUp", 0, 90, 0},
                                           EulerCase{"yDown", 25, -90, 0}, EulerCase{"nearGimbal", 0, 89.9, 40}),
                         [](const ::testing::TestParamInfo<EulerCase> &i) { return std::string(i.param.name); });

TEST(EulerAngles, QuarterTurnAboutYPointsXAlongMinusZ)
{
    const float angles[3] = {0, kPi / 2, 0};
    float m[16];
    NewtonSetEulerAngle(angles, m);
    EXPECT_NEAR(m[0], 0.0f, 1e-6f);
    EXPECT_NEAR(m[1], 0.0f, 1e-6f);
    // The first column is (cos y cos z, sin z cos y, -sin y), here (0, 0, -1): the x axis maps
    // onto -z.
    EXPECT_NEAR(m[2], -1.0f, 1e-6f);
}

class ClosestPoints : public ::testing::Test {
protected:
    NewtonWorld *world = NewtonCreate(nullptr, nullptr);
    void TearDown() override { NewtonDestroy(world); }

    // A compound of two unit boxes, one at (x0, 0, 0) and one at (x1, 0, 3); translation resets
    // offset to the identity before each part.
    NewtonCollision *pair(float x0, float x1)
    {
        NewtonCollision *parts[2];
        float offset[16];
        translation(offset, x0, 0, 0);
        parts[0] = NewtonCreateBox(world, 1, 1, 1, offset);
        translation(offset, x1, 0, 3);
        parts[1] = NewtonCreateBox(world, 1, 1, 1, offset);
        return NewtonCreateCompoundCollision(world, 2, parts);
    }
};

TEST_F(ClosestPoints, SeparatedBoxesGiveTheTrueGapOnTheirFaces)
{
    NewtonCollision *box = NewtonCreateBox(world, 1, 1, 1, nullptr);
    float ma[16], mb[16], pa[3], pb[3], n[3];
    translation(ma, 0, 0, 0);
    translation(mb, 3, 0.2f, 0);
    // Faces at x = 0.5 and 2.5 leave a gap of 2, and the 0.2 shift on y keeps the faces
    // overlapping, so the points lie on them and the normal runs along +x.
    ASSERT_EQ(NewtonCollisionClosestPoint(world, box, ma, box, mb, pa, pb, n), 1);
    EXPECT_NEAR(pb[0] - pa[0], 2.0f, 1e-3f);
    EXPECT_NEAR(pa[0], 0.5f, 1e-3f);
    EXPECT_NEAR(pb[0], 2.5f, 1e-3f);
    EXPECT_NEAR(n[0], 1.0f, 1e-4f);

    // Centres 0.8 apart with half-edges of 0.5 overlap by 0.2, for which 0 is returned.
    translation(mb, 0.8f, 0, 0);
    EXPECT_EQ(NewtonCollisionClosestPoint(world, box, ma, box, mb, pa, pb, n), 0) << "overlapping boxes";
}

TEST_F(ClosestPoints, CompoundsMeasureTheirNearestParts)
{
    NewtonCollision *a = pair(0, 0), *b = pair(4, 0.5f);
    float ma[16], mb[16], pa[3], pb[3], n[3];
    translation(ma, 0, 0, 0);
    translation(mb, 2.5f, 0, 0);
    // Parts of a at (0, 0, 0) and (0, 0, 3); of b at (6.5, 0, 0) and (3, 0, 3). The nearest are
    // the second parts, 2 apart face to face (first parts: 5.5; crosswise: 2.83 and more).
    ASSERT_EQ(NewtonCollisionClosestPoint(world, a, ma, b, mb, pa, pb, n), 1);
    // The full distance, not just its x part, must be 2, so the points face each other straight
    // across.
    const float dx = pb[0] - pa[0], dy = pb[1] - pa[1], dz = pb[2] - pa[2];
    EXPECT_NEAR(std::sqrt(dx * dx + dy * dy + dz * dz), 2.0f, 1e-3f);
    // z within 0.5 of 3 puts a's point on its second part.
    EXPECT_NEAR(pa[2], 3.0f, 0.5f);
}

}  // namespace
