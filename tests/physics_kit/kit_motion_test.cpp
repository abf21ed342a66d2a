// Bodies falling onto the level and coming to rest; how an update is split into steps.
#include "kit_fixture.h"

using namespace kit;

namespace {

// Both box cases differ from the plain box: kOffsetBox moves the shape one unit up inside its
// collision, and kTiltedBox starts the body rotated instead of upright.
enum ShapeCase { kBox, kSphere, kCylinder, kOffsetBox, kTiltedBox };

// One row of the rest test. The name becomes the test's suffix. restingOriginY is the height the
// body's origin must settle at, not the height of the shape's centre.
struct RestCase {
    const char *name;
    ShapeCase shape;
    float restingOriginY;
};

class RestOnLevel : public KitWorld, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestOnLevel, ComesToRestAtItsHeightAndStopsItsCallbacks)
{
    const RestCase &tc = GetParam();
    float m[16], offset[16];
    // The start is 2 units up and off the level's origin, so the body falls before it comes to
    // rest.
    translation(m, 0.3f, 2.0f, 0.2f);
    NewtonCollision *c = nullptr;
    switch (tc.shape) {
    case kBox: c = NewtonCreateBox(world, 1, 1, 1, nullptr); break;
    case kSphere: c = NewtonCreateSphere(world, 0.5f, 0.5f, 0.5f, nullptr); break;
    // The expected height of 0.5 equals this cylinder's radius, not half its length of 2, so the
    // row expects it to come to rest lying on its curved side.
    case kCylinder: c = NewtonCreateCylinder(world, 0.5f, 2.0f, nullptr); break;
    case kOffsetBox:
        // The shape sits one unit above the body's origin, so the box rests with its centre at 0.5
        // as the plain box does, and the origin stays at 0.5 - 1 = -0.5.
        translation(offset, 0, 1, 0);
        c = NewtonCreateBox(world, 1, 1, 1, offset);
        break;
    case kTiltedBox: {
        const float angles[3] = {10 * kDeg, 30 * kDeg, 20 * kDeg};
        // NewtonSetEulerAngle writes the whole matrix, so the start point set above is lost and is
        // written back into slots 12 to 14 on the next line.
        NewtonSetEulerAngle(angles, m);
        m[12] = 0.3f, m[13] = 2.0f, m[14] = 0.2f;
        c = NewtonCreateBox(world, 1, 1, 1, nullptr);
        break;
    }
    }
    NewtonBody *b = drop(c, m);
    // Five simulated seconds give the body time to settle and fall asleep, which the assertions
    // below need.
    run(5.0f);

    const Matrix r = bodyMatrix(b);
    // The matrix is column-major, so element 13 is the y of the translation.
    EXPECT_NEAR(r.m[13], tc.restingOriginY, 0.01f);
    EXPECT_LT(speed(b), 0.01f);
    EXPECT_EQ(NewtonBodyGetSleepingState(b), 1);
    // More than ten transform callbacks show that the body really moved before it rested.
    EXPECT_GT(transformCalls()[b], 10);
    if (tc.shape == kTiltedBox) {
        // One face lies on the level: one axis of the body is vertical.
        float best = 0;
        // Element col*4+1 is the vertical component of each body axis. If one of them is within 1
        // degree of vertical, a face lies flat.
        for (int col = 0; col < 3; col++)
            best = std::max(best, std::fabs(r.m[col * 4 + 1]));
        EXPECT_GT(best, std::cos(1.0f * kDeg));
    }
    // These counts are taken once the body is asleep, so another second of updates must leave them
    // unchanged.
    const int forces = forceCalls()[b], transforms = transformCalls()[b];
    run(1.0f);
    EXPECT_EQ(forceCalls()[b], forces) << "a frozen body runs no force callback";
    EXPECT_EQ(transformCalls()[b], transforms) << "a frozen body runs no transform callback";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestOnLevel,
                         ::testing::Values(RestCase{"box", kBox, 0.5f}, RestCase{"sphere", kSphere, 0.5f},
                                           RestCase{"cylinder", kCylinder, 0.5f},
                                           RestCase{"offsetBox", kOffsetBox, -0.5f},
                                           RestCase{"tiltedBox", kTiltedBox, 0.5f}),
                         [](const ::testing::TestParamInfo<RestCase> &i) { return std::string(i.param.name); });

// seconds is the length handed to one NewtonUpdate. forceCallbacks is the number of sub-steps the
// update is expected to take.
struct TimingCase {
    const char *name;
    float seconds;
    bool minimumRate20;
    int forceCallbacks;
};

class UpdateTiming : public KitWorld, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(UpdateTiming, SplitsTheUpdateIntoSubSteps)
{
    const TimingCase &tc = GetParam();
    // With a minimum rate of 20, the 0.05 s update fits in one step. The row without it expects 3
    // steps for the same length, and the stalled row expects 8 steps even for 100 seconds.
    if (tc.minimumRate20)
        NewtonSetMinimumFrameRate(world, 20);
    // Dropped from 500 units up, the box is still falling through the whole update, so no contact
    // or sleep changes the callback counts.
    NewtonBody *b = dropBox(0, 500, 0);
    NewtonUpdate(world, tc.seconds);
    EXPECT_EQ(forceCalls()[b], tc.forceCallbacks);
    // The transform callback runs once per update that took any step, however many sub-steps the
    // update was split into.
    EXPECT_EQ(transformCalls()[b], tc.forceCallbacks > 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Lengths, UpdateTiming,
                         ::testing::Values(TimingCase{"zero", 0.0f, false, 0}, TimingCase{"tiny", 1e-9f, false, 0},
                                           TimingCase{"frame", 0.016f, false, 1},
                                           TimingCase{"rate20", 0.05f, true, 1},
                                           TimingCase{"defaultRate", 0.05f, false, 3},
                                           TimingCase{"stalled", 100.0f, false, 8}),
                         [](const ::testing::TestParamInfo<TimingCase> &i) { return std::string(i.param.name); });

TEST_F(KitWorld, MaterialGroupsAreNumberedFromTheDefault)
{
    // The groups are numbered from the default group 0, which the level keeps.
    EXPECT_EQ(meshGroup, 0);
    EXPECT_EQ(objectGroup, 1);
    EXPECT_EQ(particleGroup, 2);
    EXPECT_EQ(ragdollGroup, 3);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(level), 0);
}

TEST_F(KitWorld, NullCollisionFallsThroughEverything)
{
    float m[16];
    translation(m, 0, 1, 0);
    // A null collision has no shape, so the body meets nothing. After a second of falling from y 1
    // it must be below -1.
    NewtonBody *ghost = drop(NewtonCreateNull(world), m);
    run(1.0f);
    EXPECT_LT(bodyMatrix(ghost).m[13], -1.0f);
}

}  // namespace
