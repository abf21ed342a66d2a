// Bodies falling onto the level and coming to rest; how an update is split into steps.
#include "kit_fixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

using namespace kit;

namespace {

enum ShapeCase { kBox, kSphere, kEllipsoid, kCylinder, kOffsetBox, kTiltedBox };

struct RestCase {
    const char *name;
    ShapeCase shape;
    float restingOriginY;
    float seconds;  // to settle and fall asleep
};

class RestOnLevel : public KitWorld, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestOnLevel, ComesToRestAtItsHeightAndStopsItsCallbacks)
{
    const RestCase &tc = GetParam();
    float m[16], offset[16];
    translation(m, 0.3f, 2.0f, 0.2f);
    NewtonCollision *c = nullptr;
    switch (tc.shape) {
    case kBox: c = NewtonCreateBox(world, 1, 1, 1, nullptr); break;
    case kSphere: c = NewtonCreateSphere(world, 0.5f, 0.5f, 0.5f, nullptr); break;
    case kEllipsoid: c = NewtonCreateSphere(world, 1.0f, 0.3f, 0.5f, nullptr); break;
    case kCylinder: c = NewtonCreateCylinder(world, 0.5f, 2.0f, nullptr); break;
    case kOffsetBox:
        translation(offset, 0, 1, 0);
        c = NewtonCreateBox(world, 1, 1, 1, offset);
        break;
    case kTiltedBox: {
        const float angles[3] = {10 * kDeg, 30 * kDeg, 20 * kDeg};
        NewtonSetEulerAngle(angles, m);
        m[12] = 0.3f, m[13] = 2.0f, m[14] = 0.2f;
        c = NewtonCreateBox(world, 1, 1, 1, nullptr);
        break;
    }
    }
    NewtonBody *b = drop(c, m);
    run(tc.seconds);

    const Matrix r = bodyMatrix(b);
    EXPECT_NEAR(r.m[13], tc.restingOriginY, 0.01f);
    EXPECT_LT(speed(b), 0.01f);
    EXPECT_EQ(NewtonBodyGetSleepingState(b), 1);
    EXPECT_GT(transformCalls()[b], 10);
    if (tc.shape == kTiltedBox) {
        // One face lies on the level: one axis of the body is vertical.
        float best = 0;
        for (int col = 0; col < 3; col++)
            best = std::max(best, std::fabs(r.m[col * 4 + 1]));
        EXPECT_GT(best, std::cos(1.0f * kDeg));
    }
    const int forces = forceCalls()[b], transforms = transformCalls()[b];
    run(1.0f);
    EXPECT_EQ(forceCalls()[b], forces) << "a frozen body runs no force callback";
    EXPECT_EQ(transformCalls()[b], transforms) << "a frozen body runs no transform callback";
}

INSTANTIATE_TEST_SUITE_P(Shapes, RestOnLevel,
                         ::testing::Values(RestCase{"box", kBox, 0.5f, 5}, RestCase{"sphere", kSphere, 0.5f, 5},
                                           // rocks on its long side for a while, then lies flat
                                           RestCase{"ellipsoid", kEllipsoid, 0.3f, 10},
                                           RestCase{"cylinder", kCylinder, 0.5f, 5},
                                           RestCase{"offsetBox", kOffsetBox, -0.5f, 5},
                                           RestCase{"tiltedBox", kTiltedBox, 0.5f, 5}),
                         [](const ::testing::TestParamInfo<RestCase> &i) { return std::string(i.param.name); });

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
    if (tc.minimumRate20)
        NewtonSetMinimumFrameRate(world, 20);
    NewtonBody *b = dropBox(0, 500, 0);
    NewtonUpdate(world, tc.seconds);
    EXPECT_EQ(forceCalls()[b], tc.forceCallbacks);
    EXPECT_EQ(transformCalls()[b], tc.forceCallbacks > 0 ? 1 : 0);
    EXPECT_GT(bodyMatrix(b).m[13], 499.0f) << "no update is longer than eight sub-steps";
}

INSTANTIATE_TEST_SUITE_P(Lengths, UpdateTiming,
                         ::testing::Values(TimingCase{"zero", 0.0f, false, 0}, TimingCase{"tiny", 1e-9f, false, 0},
                                           TimingCase{"frame", 0.016f, false, 1},
                                           TimingCase{"rate20", 0.05f, true, 1},
                                           TimingCase{"defaultRate", 0.05f, false, 3},
                                           TimingCase{"stalled", 100.0f, false, 8},
                                           TimingCase{"beyondIntSteps", 4.4e7f, false, 8},
                                           TimingCase{"largestFloat", std::numeric_limits<float>::max(), true, 8}),
                         [](const ::testing::TestParamInfo<TimingCase> &i) { return std::string(i.param.name); });

// Mass and inertia come from scripts and from models with flat sizes: an axis the body cannot
// turn about must not make its landing on the level NaN.
struct InertiaCase {
    const char *name;
    float ixx, iyy, izz;
};

class OddInertia : public KitWorld, public ::testing::WithParamInterface<InertiaCase> {};

TEST_P(OddInertia, LandsOnTheLevelAndStaysFinite)
{
    const InertiaCase &tc = GetParam();
    NewtonBody *b = dropBox(0.3f, 2.0f, 0.2f);
    NewtonBodySetMassMatrix(b, 1, tc.ixx, tc.iyy, tc.izz);
    run(2.0f);
    const Matrix r = bodyMatrix(b);
    for (float e : r.m)
        ASSERT_TRUE(std::isfinite(e));
    EXPECT_TRUE(std::isfinite(speed(b)));
    EXPECT_NEAR(r.m[13], 0.5f, 0.02f) << "rests on the level";
}

INSTANTIATE_TEST_SUITE_P(Table, OddInertia,
                         ::testing::Values(InertiaCase{"zeroX", 0, 1 / 6.0f, 1 / 6.0f},
                                           InertiaCase{"zeroY", 1 / 6.0f, 0, 1 / 6.0f},
                                           InertiaCase{"zeroAll", 0, 0, 0},
                                           InertiaCase{"negativeX", -1 / 6.0f, 1 / 6.0f, 1 / 6.0f},
                                           InertiaCase{"infiniteZ", 1 / 6.0f, 1 / 6.0f, std::numeric_limits<float>::infinity()}),
                         [](const ::testing::TestParamInfo<InertiaCase> &i) { return std::string(i.param.name); });

// The longest sub-steps the kit takes (a minimum frame rate of 20, the engine's, and of 10, the
// lowest it takes) on a floor of two large triangles: a crate thrown down farther than its size in
// one sub-step, and crates piled in columns that press the lowest into the floor. None may end
// below the floor.
struct FallCase {
    const char *name;
    float frameRate;
    int columns;  // per side; 0 for one crate thrown down
};

class LongSubSteps : public KitWorld, public ::testing::WithParamInterface<FallCase> {};

TEST_P(LongSubSteps, NoCrateEndsBelowTheFloor)
{
    const FallCase &tc = GetParam();
    NewtonDestroyBody(world, level);
    level = makeGridLevel(world, 1, 40.0f);
    NewtonSetMinimumFrameRate(world, tc.frameRate);
    std::vector<NewtonBody *> crates;
    if (tc.columns == 0) {
        const float down[3] = {0, -30, 0};
        crates.push_back(dropBox(0.3f, 10, 0.2f));
        NewtonBodySetVelocity(crates[0], down);
    }
    for (int i = 0; i < tc.columns * tc.columns * 20; i++) {
        const int column = i % (tc.columns * tc.columns);
        crates.push_back(dropBox(1.05f * (column % tc.columns), 0.5f + 1.05f * (i / (tc.columns * tc.columns)),
                                 1.05f * (column / tc.columns)));
    }
    run(2.0f, 1.0f / tc.frameRate);
    for (size_t i = 0; i < crates.size(); i++)
        EXPECT_GT(bodyMatrix(crates[i]).m[13], 0.0f) << "crate " << i;
}

INSTANTIATE_TEST_SUITE_P(Falls, LongSubSteps,
                         ::testing::Values(FallCase{"fastCrateRate20", 20, 0}, FallCase{"fastCrateRate10", 10, 0},
                                           FallCase{"pileRate20", 20, 2}, FallCase{"pileRate10", 10, 2},
                                           FallCase{"widePileRate20", 20, 3}, FallCase{"widePileRate10", 10, 3}),
                         [](const ::testing::TestParamInfo<FallCase> &i) { return std::string(i.param.name); });

TEST_F(KitWorld, MaterialGroupsAreNumberedFromTheDefault)
{
    EXPECT_EQ(meshGroup, 0);
    EXPECT_EQ(objectGroup, 1);
    EXPECT_EQ(particleGroup, 2);
    EXPECT_EQ(ragdollGroup, 3);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(level), 0);
}

// The velocity of the point at r from the body's centre of mass: v + w x r.
void pointVelocity(const NewtonBody *b, const float r[3], float out[3])
{
    float v[3], w[3];
    NewtonBodyGetVelocity(b, v);
    NewtonBodyGetOmega(b, w);
    out[0] = v[0] + w[1] * r[2] - w[2] * r[1];
    out[1] = v[1] + w[2] * r[0] - w[0] * r[2];
    out[2] = v[2] + w[0] * r[1] - w[1] * r[0];
}

// A box of the given full sizes and mass, with the inertias of a solid box, its centre at (0, y, 0).
NewtonBody *solidBox(NewtonWorld *world, const float size[3], float mass, float y)
{
    float m[16];
    translation(m, 0, y, 0);
    NewtonBody *b = NewtonCreateBody(world, NewtonCreateBox(world, size[0], size[1], size[2], nullptr));
    NewtonBodySetMatrix(b, m);
    const float x2 = size[0] * size[0], y2 = size[1] * size[1], z2 = size[2] * size[2];
    NewtonBodySetMassMatrix(b, mass, mass * (y2 + z2) / 12, mass * (x2 + z2) / 12, mass * (x2 + y2) / 12);
    return b;
}

// An impulse changes the velocity of the point it is given at by exactly the given amount.
TEST_F(KitWorld, ImpulseChangesThePointVelocityByTheGivenAmount)
{
    const float points[2][3] = {{0, 50, 0}, {0.5f, 50.3f, -0.2f}};  // the centre, a corner region
    for (const auto &at : points) {
        float m[16];
        translation(m, 0, 50, 0);
        NewtonBody *b = NewtonCreateBody(world, NewtonCreateBox(world, 1, 2, 1, nullptr));
        NewtonBodySetMatrix(b, m);
        NewtonBodySetMassMatrix(b, 3, 1.25f, 0.5f, 1.25f);
        const float dv[3] = {1, -2, 0.5f};
        NewtonAddBodyImpulse(b, dv, at);
        float w[3], atPoint[3];
        NewtonBodyGetOmega(b, w);
        const float r[3] = {at[0], at[1] - 50, at[2]};
        pointVelocity(b, r, atPoint);
        for (int i = 0; i < 3; i++)
            EXPECT_NEAR(atPoint[i], dv[i], 1e-4f);
        if (r[0] != 0) {
            EXPECT_GT(std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]), 0.1f) << "an off-centre impulse turns";
        }
    }
}

// A body takes an impulse whatever its mass: the 200 x 20 x 40 ship of 1e7 kg as the 1 kg crate.
// At the centre the body moves off at the change given; at an end it also turns.
TEST_F(KitWorld, BodiesOfEveryMassTakeImpulses)
{
    const struct {
        const char *name;
        float mass, sizeX, sizeY, sizeZ, atX;
    } rows[] = {
        {"crate 1 kg, centre", 1, 1, 1, 1, 0},          {"crate 1 kg, end", 1, 1, 1, 1, 0.5f},
        {"crate 100 kg, centre", 100, 1, 1, 1, 0},      {"crate 1e4 kg, centre", 1e4f, 1, 1, 1, 0},
        {"crate 1e4 kg, end", 1e4f, 1, 1, 1, 0.5f},     {"crate 1e5 kg, centre", 1e5f, 1, 1, 1, 0},
        {"ship 1e7 kg, centre", 1e7f, 200, 20, 40, 0},  {"ship 1e7 kg, end", 1e7f, 200, 20, 40, 100},
        {"ship 3e4 kg, end", 3e4f, 200, 20, 40, 100},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const float size[3] = {row.sizeX, row.sizeY, row.sizeZ};
        NewtonBody *b = solidBox(world, size, row.mass, 500);
        const float dv[3] = {0, 0, 1}, at[3] = {row.atX, 500, 0}, r[3] = {row.atX, 0, 0};
        EXPECT_TRUE(NewtonAddBodyImpulse(b, dv, at));
        float v[3], w[3], atPoint[3];
        NewtonBodyGetVelocity(b, v);
        NewtonBodyGetOmega(b, w);
        pointVelocity(b, r, atPoint);
        EXPECT_NEAR(atPoint[2], 1.0f, 1e-4f);
        if (row.atX == 0) {
            EXPECT_NEAR(v[2], 1.0f, 1e-5f);
        } else {
            EXPECT_GT(std::fabs(w[1]), 1e-4f) << "an impulse at an end turns the body";
        }
        NewtonDestroyBody(world, b);
    }
}

// Any body of 1e-3 to 1e7 kg and 0.1 to 300 units a side takes an impulse of up to 10 units/s given
// anywhere within its box: the point's velocity changes by the given amount, to a part in 1e4 of
// the change.
TEST_F(KitWorld, ImpulsesOfEveryMassAndSizeAreTakenSweep)
{
    for (uint32_t seed : {3801u, 3802u, 3803u}) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1, 1);
        for (int i = 0; i < 40; i++) {
            const float mass = std::pow(10.0f, 2 + 5 * unit(random));
            float size[3], at[3], dv[3];
            for (int a = 0; a < 3; a++) {
                size[a] = std::pow(10.0f, 0.75f + 1.75f * unit(random));
                at[a] = 0.5f * size[a] * unit(random);
                dv[a] = 10 * unit(random);
            }
            at[1] += 500;
            NewtonBody *b = solidBox(world, size, mass, 500);
            ASSERT_TRUE(NewtonAddBodyImpulse(b, dv, at)) << "seed " << seed << " body " << i;
            const float r[3] = {at[0], at[1] - 500, at[2]};
            float atPoint[3];
            pointVelocity(b, r, atPoint);
            const float scale = std::fabs(dv[0]) + std::fabs(dv[1]) + std::fabs(dv[2]);
            for (int a = 0; a < 3; a++)
                EXPECT_NEAR(atPoint[a], dv[a], 1e-4f * scale) << "seed " << seed << " body " << i << " mass " << mass;
            NewtonDestroyBody(world, b);
        }
    }
}

TEST_F(KitWorld, NullCollisionFallsThroughEverything)
{
    float m[16];
    translation(m, 0, 1, 0);
    NewtonBody *ghost = drop(NewtonCreateNull(world), m);
    run(1.0f);
    EXPECT_LT(bodyMatrix(ghost).m[13], -1.0f);
}

// A body placed again at the rotation it already has keeps the basis and world inertia of the
// first placement: it must then spin and fall exactly as a body placed there before its mass was
// given. The turn carries scale, which the placement takes out.
TEST(KitPlacement, APlacementAtTheSameRotationMovesTheBodyAsAFreshOne)
{
    static auto spin = [](const NewtonBody *body) {
        const float force[3] = {0, -9.8f, 0}, torque[3] = {0.5f, 1.0f, -0.25f};
        NewtonBodySetForce(body, force);
        NewtonBodySetTorque(body, torque);
    };
    const float c = std::cos(30 * kDeg), s = std::sin(30 * kDeg);
    const float turned[16] = {2 * c, 2 * s, 0, 0, -s, c, 0, 0, 0, 0, 3, 0, 0, 0, 0, 1};
    auto simulate = [&](bool placedTwice) {
        NewtonWorld *w = NewtonCreate(nullptr, nullptr);
        NewtonBody *b = NewtonCreateBody(w, NewtonCreateBox(w, 1, 2, 3, nullptr));
        NewtonBodySetForceAndTorqueCallback(b, spin);
        float m[16];
        memcpy(m, turned, sizeof m);
        // The mass set last makes the world inertia from the placed basis in any case.
        if (placedTwice) {
            NewtonBodySetMassMatrix(b, 2, 1, 2, 3);
            NewtonBodySetMatrix(b, m);
        }
        m[12] = 4, m[13] = 5, m[14] = -6;
        NewtonBodySetMatrix(b, m);
        if (!placedTwice) NewtonBodySetMassMatrix(b, 2, 1, 2, 3);
        NewtonWorldUnfreezeBody(w, b);
        for (int i = 0; i < 30; i++) NewtonUpdate(w, 0.01f);
        std::vector<float> state(16 + 3 + 3);
        NewtonBodyGetMatrix(b, state.data());
        NewtonBodyGetVelocity(b, state.data() + 16);
        NewtonBodyGetOmega(b, state.data() + 19);
        NewtonDestroy(w);
        return state;
    };
    const std::vector<float> once = simulate(false), twice = simulate(true);
    for (size_t i = 0; i < once.size(); i++)
        EXPECT_EQ(memcmp(&once[i], &twice[i], sizeof(float)), 0) << i << ": " << once[i] << " vs " << twice[i];
}

}  // namespace
