// The largest velocities, forces, impulses and sizes a world takes: each given to a crate at its
// edge is taken, just above it refused; after a step no body is NaN and the crate's neighbour, in
// contact with it, gets no more than their contact can give.
#include "kit_fixture.h"

#include <algorithm>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

using namespace kit;

namespace {

// The fixture's world: a box 20,000 on a side, the default longest sub-step of 0.02 s. A crate
// (unit box, mass 1, inertia 1/6) turns about its centre with a radius of half its diagonal.
const float kStep = 0.02f;
const float kReach = 20000 * std::sqrt(3.0f);  // the world box's diagonal
const float kTopSpeed = kReach / kStep;
const float kTopSpin = kTopSpeed / (0.5f * std::sqrt(3.0f));
const float kInverseInertia = 6;

float gPush[3], gTwist[3];  // the force and torque of the crate's callback

void push(const NewtonBody *body)
{
    const float force[3] = {gPush[0], gPush[1] - 9.8f, gPush[2]};
    NewtonBodySetForce(body, force);
    NewtonBodySetTorque(body, gTwist);
}

struct Input {
    const char *name;
    std::function<void(NewtonBody *, float)> give;  // the input at the given fraction of its edge
};

struct LimitCase {
    Input input;
    float fraction;
};

void PrintTo(const LimitCase &c, std::ostream *os) { *os << c.input.name << " at " << c.fraction << " of its edge"; }

class Limits : public KitWorld, public ::testing::WithParamInterface<LimitCase> {};

// How far the body moved and turned since the matrix was read.
float change(const NewtonBody *b, const Matrix &before)
{
    const Matrix now = bodyMatrix(b);
    float sum = 0;
    for (int i = 0; i < 15; i++)
        sum += std::fabs(now.m[i] - before.m[i]);
    return sum;
}

bool finiteState(const NewtonBody *b)
{
    float state[22];
    NewtonBodyGetMatrix(b, state);
    NewtonBodyGetVelocity(b, state + 16);
    NewtonBodyGetOmega(b, state + 19);
    for (float f : state)
        if (!std::isfinite(f))
            return false;
    return true;
}

TEST_P(Limits, AtTheEdgeTakenAboveRefusedNeverNaNNorANeighbourThrown)
{
    const LimitCase &c = GetParam();
    NewtonBody *crate = dropBox(0, 0.5f, 0), *neighbour = dropBox(1, 0.5f, 0);
    run(0.2f, kStep);
    NewtonBodySetForceAndTorqueCallback(crate, push);
    gPush[0] = gPush[1] = gPush[2] = gTwist[0] = gTwist[1] = gTwist[2] = 0;
    const Matrix crateBefore = bodyMatrix(crate), neighbourBefore = bodyMatrix(neighbour);
    c.input.give(crate, c.fraction);
    // A quarter of the longest sub-step: at the top speed the crate then stays within the world's box
    // (a full one would carry it a reach, beyond the box, and it would be put back).
    NewtonUpdate(world, kStep / 4);
    EXPECT_TRUE(finiteState(crate));
    EXPECT_TRUE(finiteState(neighbour));
    if (c.fraction <= 1)
        EXPECT_GT(change(crate, crateBefore), 0.025f) << "taken";  // 0.1 over a whole sub-step
    else
        EXPECT_LT(change(crate, crateBefore), 0.01f) << "refused";
    EXPECT_LT(change(neighbour, neighbourBefore), 2 * kTopSpeed * kStep) << "thrown no further than a contact can";
}

const Input kInputs[] = {
    {"Velocity", [](NewtonBody *b, float f) {
         const float v[3] = {-f * kTopSpeed, 0, 0};  // away from the neighbour
         NewtonBodySetVelocity(b, v);
     }},
    {"AngularVelocity", [](NewtonBody *b, float f) {
         const float w[3] = {0, f * kTopSpin, 0};  // its corners sweep the neighbour
         NewtonBodySetOmega(b, w);
     }},
    {"Force", [](NewtonBody *, float f) { gPush[0] = -f * kTopSpeed / kStep; }},
    {"Torque", [](NewtonBody *, float f) { gTwist[1] = f * kTopSpin / (kInverseInertia * kStep); }},
    {"Impulse", [](NewtonBody *b, float f) {
         const float dv[3] = {-f * kTopSpeed, 0, 0}, at[3] = {0, 0.5f, 0};
         NewtonAddBodyImpulse(b, dv, at);
     }},
    {"ImpulseFarAway", [](NewtonBody *b, float f) {
         // at the reach, a push across the arm turns the crate at about 10 per second
         const float dv[3] = {10 * kReach, 0, 0}, at[3] = {0, 0.5f, f * kReach};
         NewtonAddBodyImpulse(b, dv, at);
     }},
};

std::vector<LimitCase> Cases()
{
    std::vector<LimitCase> cases;
    for (const Input &input : kInputs)
        for (float fraction : {0.99f, 1.01f})
            cases.push_back({input, fraction});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Inputs, Limits, ::testing::ValuesIn(Cases()), [](const ::testing::TestParamInfo<LimitCase> &i) {
    return std::string(i.param.input.name) + (i.param.fraction <= 1 ? "AtTheEdge" : "AboveIt");
});

// A collision larger than the world's reach across is refused for the smallest, as NaN is: the
// crate keeps a finite inertia and drops through the floor it would otherwise have filled.
TEST_F(KitWorld, CollisionsLargerThanTheReachAreRefused)
{
    const struct {
        const char *name;
        NewtonCollision *collision;
        bool taken;
    } rows[] = {
        {"box at the reach", NewtonCreateBox(world, 0.99f * kReach, 1, 1, nullptr), true},
        {"box above it", NewtonCreateBox(world, 1.01f * kReach, 1, 1, nullptr), false},
        {"ball at the reach across", NewtonCreateSphere(world, 0.49f * kReach, 1, 1, nullptr), true},
        {"ball above it", NewtonCreateSphere(world, 0.51f * kReach, 1, 1, nullptr), false},
        {"cylinder above it", NewtonCreateCylinder(world, 0.51f * kReach, 1, nullptr), false},
    };
    for (const auto &row : rows) {
        float inertia[3], origin[3];
        NewtonConvexCollisionCalculateInertialMatrix(row.collision, inertia, origin);
        EXPECT_EQ(inertia[1] > 1e6f, row.taken) << row.name << ": " << inertia[1];
        EXPECT_TRUE(std::isfinite(inertia[0]) && std::isfinite(inertia[1]) && std::isfinite(inertia[2])) << row.name;
        NewtonReleaseCollision(world, row.collision);
    }
}

std::vector<const NewtonBody *> gStopped;

void noteStopped(const NewtonBody *body) { gStopped.push_back(body); }

// A collision's offset or a centre of mass beyond the reach of the body's origin (a model with one
// vertex far away) is refused, as NaN is: the body falls like any other and is never stopped,
// where a centre of mass held far beyond the limits had it put back at every update.
TEST_F(KitWorld, ShapesAndCentresFarFromTheirBodyAreRefusedTheirOffset)
{
    gStopped.clear();
    NewtonSetBodyStoppedCallback(world, noteStopped);
    const struct {
        const char *name;
        float offset;
        bool asCentreOfMass, taken;
    } rows[] = {
        {"offset within the box", 5000, false, true},
        {"offset above it", 1.01f * kReach, false, false},
        {"offset at 1e8", 1e8f, false, false},
        {"offset at 3e38", 3e38f, false, false},
        {"centre of mass within the box", 5000, true, true},
        {"centre of mass at 1e8", 1e8f, true, false},
    };
    for (const auto &row : rows) {
        float offset[16], place[16];
        translation(offset, row.offset, row.offset, 0);
        translation(place, 0, 20, 0);
        NewtonCollision *box = NewtonCreateBox(world, 1, 1, 1, row.asCentreOfMass ? nullptr : offset);
        float inertia[3], origin[3];
        NewtonConvexCollisionCalculateInertialMatrix(box, inertia, origin);
        NewtonBody *crate = drop(box, place);
        if (row.asCentreOfMass)
            NewtonBodySetCentreOfMass(crate, offset + 12);
        else
            EXPECT_EQ(origin[0] == row.offset, row.taken) << row.name;
        run(0.5f, kStep);
        EXPECT_TRUE(gStopped.empty()) << row.name;
        EXPECT_LT(bodyMatrix(crate).m[13], 19) << row.name << ": falls";
        EXPECT_TRUE(finiteState(crate)) << row.name;
        NewtonDestroyBody(world, crate);
        gStopped.clear();
    }
}

// A mass or an inertia that is not a normal float has no finite inverse: a subnormal mass is taken
// as none, as NaN is (the body is fixed), a subnormal inertia as infinite (the body does not turn
// about that axis). Neither leaves a NaN after a step.
TEST_F(KitWorld, SubnormalMassesAndInertiasAreTakenAsNaNIs)
{
    const struct {
        const char *name;
        float mass, inertia;
        bool falls;
    } rows[] = {
        {"mass 1e-40", 1e-40f, 1.0f / 6, false},
        {"mass 1e-45", 1e-45f, 1.0f / 6, false},
        {"inertia 1e-40", 1, 1e-40f, true},
        {"inertia 1e-45", 1, 1e-45f, true},
        {"smallest normal mass", 1.2e-38f, 1.0f / 6, true},
    };
    for (const auto &row : rows) {
        NewtonBody *crate = dropBox(0, 3, 0);
        NewtonBodySetMassMatrix(crate, row.mass, row.inertia, row.inertia, row.inertia);
        const float spin[3] = {0, 1, 0};
        NewtonBodySetOmega(crate, spin);
        run(0.1f, kStep);
        EXPECT_TRUE(finiteState(crate)) << row.name;
        EXPECT_EQ(bodyMatrix(crate).m[13] < 2.99f, row.falls) << row.name;
        NewtonDestroyBody(world, crate);
    }
}

// A body is placed by a rotation within the world's reach: a basis that is not orthonormal (huge,
// scaled, sheared or mirrored) or a place beyond the reach of the world's box is refused, as NaN
// is; a rotation off by rounding is taken.
TEST_F(KitWorld, PlacementsThatAreNoRotationOrBeyondTheReachAreRefused)
{
    const float c = std::cos(0.3f), s = std::sin(0.3f);
    const struct {
        const char *name;
        float m[16];
        bool taken;
    } rows[] = {
        {"turned", {c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}, true},
        {"turned, off by rounding", {c + 1e-5f, s, 0, 0, -s, c, 1e-5f, 0, 0, 0, 1, 0, 5, 6, 7, 1}, true},
        {"on the box's edge", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10000, 0, 0, 1}, true},
        {"just past the box's edge", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10000.01f, 0, 0, 1}, false},
        {"below the box", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -10001, 0, 1}, false},
        {"within the reach of the box", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10000 + 0.99f * kReach, 0, 0, 1}, false},
        {"huge entries", {1e30f, 1e30f, 0, 0, 0, 1e30f, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}, false},
        {"scaled", {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 5, 6, 7, 1}, false},
        {"sheared", {1, 0, 0, 0, 0.5f, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1}, false},
        {"mirrored", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -1, 0, 5, 6, 7, 1}, false},
        {"no z axis", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 5, 6, 7, 1}, false},
        {"beyond the reach of the box", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 10000 + 1.01f * kReach, 0, 0, 1}, false},
        {"at 1e20", {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1e20f, 0, 1}, false},
    };
    for (const auto &row : rows) {
        NewtonBody *crate = dropBox(0, 3, 0);
        NewtonBodySetMatrix(crate, row.m);
        EXPECT_EQ(NewtonBodyTakesMatrix(crate, row.m), row.taken ? 1 : 0) << row.name;
        EXPECT_EQ(bodyMatrix(crate).m[12] != 0, row.taken) << row.name;
        NewtonUpdate(world, kStep);
        EXPECT_TRUE(finiteState(crate)) << row.name;
        NewtonDestroyBody(world, crate);
    }
}

// A body's spin is held to its size: one that spins near its limit is refused a collision many
// times larger, whose rim would go faster than the top speed; at rest it takes it.
TEST_F(KitWorld, ALargerSizeIsRefusedToABodySpinningTooFastForIt)
{
    NewtonBody *crate = dropBox(0, 3, 0);
    const float large[3] = {100, 100, 100}, beyond[3] = {1.01f * kReach, 1, 1};
    const float spin[3] = {0, 0.5f * kTopSpin, 0}, still[3] = {0, 0, 0};
    NewtonBodySetOmega(crate, spin);
    EXPECT_EQ(NewtonBodyTakesSize(crate, large), 0);
    NewtonBodySetOmega(crate, still);
    EXPECT_EQ(NewtonBodyTakesSize(crate, large), 1);
    EXPECT_EQ(NewtonBodyTakesSize(crate, beyond), 0);
}

// The gyroscopic limit scales with the body's inertia: a large heavy body turns under a torque,
// as a light one does, and a spin that would overflow the gyroscopic step of its inertia is
// refused. Rows: a ship 200 x 20 x 40 of mass 1e7, and a unit crate of mass 1e10.
TEST_F(KitWorld, LargeHeavyBodiesTurn)
{
    const struct {
        const char *name;
        float size[3], mass, tooFast;
    } rows[] = {
        {"ship", {200, 20, 40}, 1e7f, 1e4f},
        {"heavy crate", {1, 1, 1}, 1e10f, 1e5f},
    };
    for (const auto &row : rows) {
        float m[16];
        translation(m, 0, 50, 0);
        NewtonBody *b = NewtonCreateBody(world, NewtonCreateBox(world, row.size[0], row.size[1], row.size[2], nullptr));
        const float *s = row.size;
        const float inertia[3] = {row.mass * (s[1] * s[1] + s[2] * s[2]) / 12, row.mass * (s[0] * s[0] + s[2] * s[2]) / 12,
                                  row.mass * (s[0] * s[0] + s[1] * s[1]) / 12};
        NewtonBodySetMassMatrix(b, row.mass, inertia[0], inertia[1], inertia[2]);
        NewtonBodySetMatrix(b, m);
        gPush[0] = gPush[1] = gPush[2] = 0;
        gTwist[0] = gTwist[2] = 0;
        gTwist[1] = inertia[1];  // one radian per second squared about y
        NewtonBodySetForceAndTorqueCallback(b, push);
        for (int i = 0; i < 10; i++)
            NewtonUpdate(world, kStep);
        float w[3];
        NewtonBodyGetOmega(b, w);
        EXPECT_GT(w[1], 0.1f) << row.name << " turns under the torque";
        // at ten turns a second, then beyond its gyroscopic limit
        const float fast[3] = {0, 0, 60}, tooFast[3] = {0, 0, row.tooFast};
        NewtonBodySetForceAndTorqueCallback(b, nullptr);
        NewtonBodySetOmega(b, fast);
        NewtonBodyGetOmega(b, w);
        EXPECT_EQ(w[2], 60) << row.name;
        NewtonBodySetOmega(b, tooFast);
        NewtonBodyGetOmega(b, w);
        EXPECT_EQ(w[2], 60) << row.name << " refuses a spin its gyroscopic step overflows at";
        for (int i = 0; i < 10; i++)
            NewtonUpdate(world, kStep);
        EXPECT_TRUE(finiteState(b)) << row.name;
        NewtonDestroyBody(world, b);
    }
}

// A new shape or centre of mass carries a spinning body's velocity to its new centre, adding the
// spin times the shift: within the top speed it is carried; past it the body is stopped where it is
// and named once, as the pass after a sub-step names one. Rows: the case, the door, the speed on y
// before, whether it is stopped; the spin about x is half the top spin, the shift 0.5 on z.
TEST_F(KitWorld, MotionCarriedToANewCentreOfMassIsHeldToTheLimits)
{
    const float spin = 0.5f * kTopSpin, carried = -0.5f * spin;  // (spin, 0, 0) x (0, 0, 0.5)
    const struct {
        const char *name;
        bool collision;
        float speed;
        bool stopped;
    } rows[] = {
        {"a new collision, at rest", true, 0, false},
        {"a new collision, near the top speed", true, -0.8f * kTopSpeed, true},
        {"a new centre of mass, at rest", false, 0, false},
        {"a new centre of mass, near the top speed", false, -0.8f * kTopSpeed, true},
    };
    NewtonSetBodyStoppedCallback(world, noteStopped);
    for (const auto &row : rows) {
        gStopped.clear();
        NewtonBody *crate = dropBox(0, 50, 0);
        const float v[3] = {0, row.speed, 0}, w[3] = {spin, 0, 0};
        NewtonBodySetVelocity(crate, v);
        NewtonBodySetOmega(crate, w);
        const Matrix before = bodyMatrix(crate);
        if (row.collision) {
            float offset[16];
            translation(offset, 0, 0, 0.5f);
            NewtonCollision *shifted = NewtonCreateBox(world, 1, 1, 1, offset);
            NewtonBodySetCollision(crate, shifted);
            NewtonReleaseCollision(world, shifted);
        } else {
            const float com[3] = {0, 0, 0.5f};
            NewtonBodySetCentreOfMass(crate, com);
        }
        float vAfter[3], wAfter[3];
        NewtonBodyGetVelocity(crate, vAfter);
        NewtonBodyGetOmega(crate, wAfter);
        if (row.stopped) {
            EXPECT_EQ(gStopped, std::vector<const NewtonBody *>{crate}) << row.name;
            EXPECT_EQ(speed(crate), 0) << row.name;
            EXPECT_EQ(wAfter[0], 0) << row.name;
        } else {
            EXPECT_TRUE(gStopped.empty()) << row.name;
            EXPECT_NEAR(vAfter[1], row.speed + carried, 1e-3f * kTopSpeed) << row.name << ": the spin carried";
            EXPECT_EQ(wAfter[0], spin) << row.name;
        }
        for (int i = 0; i < 16; i++)
            EXPECT_EQ(bodyMatrix(crate).m[i], before.m[i]) << row.name << ": where it was [" << i << "]";
        NewtonDestroyBody(world, crate);
    }
}

// A body that would leave the world's box is put back where the sub-step began, stopped and named
// once, as one driven past any other limit is: it never hangs frozen outside the box unnamed.
TEST_F(KitWorld, ABodyLeavingTheWorldsBoxIsPutBackAndNamed)
{
    NewtonSetBodyStoppedCallback(world, noteStopped);
    const struct {
        const char *name;
        float place[3], velocity[3];
        bool leaves;
    } rows[] = {
        {"across the +x edge", {9999.5f, 50, 0}, {200, 0, 0}, true},
        {"down through the floor", {9000, -9999.5f, 0}, {0, -100, 0}, true},
        {"across the -z edge, falling", {0, 50, -9999.9f}, {0, 0, -10}, true},
        {"along the +x edge, inside", {9999.5f, 50, 0}, {0, 0, 200}, false},
    };
    for (const auto &row : rows) {
        gStopped.clear();
        NewtonBody *crate = dropBox(row.place[0], row.place[1], row.place[2]);
        NewtonBodySetVelocity(crate, row.velocity);
        run(0.2f, kStep);
        const Matrix now = bodyMatrix(crate);
        for (int i = 0; i < 3; i++)
            EXPECT_LE(std::fabs(now.m[12 + i]), 10000) << row.name << ": within the box [" << i << "]";
        if (row.leaves) {
            EXPECT_EQ(gStopped, std::vector<const NewtonBody *>{crate}) << row.name;
            EXPECT_EQ(speed(crate), 0) << row.name;
        } else {
            EXPECT_TRUE(gStopped.empty()) << row.name;
            EXPECT_GT(speed(crate), 100) << row.name;
        }
        NewtonDestroyBody(world, crate);
    }
}

// Crates thrown near the faces of the world's box, any way: after half a second each is within the
// box; one the box stopped is still and was named once, and every other one flies on.
TEST_F(KitWorld, CratesThrownAtTheWorldsEdgeStayInItSweep)
{
    NewtonSetBodyStoppedCallback(world, noteStopped);
    for (uint32_t seed : {3811u, 3812u, 3813u}) {
        gStopped.clear();
        std::mt19937 random(seed);
        std::uniform_real_distribution<float> unit(-1, 1);
        std::vector<NewtonBody *> crates;
        for (int i = 0; i < 30; i++) {
            float place[3], velocity[3];
            for (int a = 0; a < 3; a++) {
                place[a] = 9000 * unit(random);
                velocity[a] = 500 * unit(random);
            }
            const int face = i % 3;
            place[face] = (unit(random) < 0 ? -1 : 1) * (9950 + 50 * std::fabs(unit(random)));
            NewtonBody *crate = dropBox(place[0], place[1], place[2]);
            NewtonBodySetVelocity(crate, velocity);
            crates.push_back(crate);
        }
        run(0.5f, kStep);
        for (size_t i = 0; i < crates.size(); i++) {
            const Matrix now = bodyMatrix(crates[i]);
            for (int a = 0; a < 3; a++)
                EXPECT_LE(std::fabs(now.m[12 + a]), 10000) << "seed " << seed << " crate " << i << " axis " << a;
            const long named = std::count(gStopped.begin(), gStopped.end(), crates[i]);
            EXPECT_LE(named, 1) << "seed " << seed << " crate " << i;
            if (named)
                EXPECT_EQ(speed(crates[i]), 0) << "seed " << seed << " crate " << i;
            else
                EXPECT_GT(speed(crates[i]), 0) << "seed " << seed << " crate " << i << ": flies on";
        }
        for (NewtonBody *crate : crates)
            NewtonDestroyBody(world, crate);
    }
}

// A torque each within its limit spins a crate up past the spin the world integrates: the pass
// after the sub-step puts it back and stops it, and the world names it once per update.
TEST_F(KitWorld, ABodyDrivenBeyondTheLimitsIsPutBackAndStopped)
{
    gStopped.clear();
    NewtonSetBodyStoppedCallback(world, noteStopped);
    NewtonBody *crate = dropBox(0, 20, 0), *other = dropBox(5, 20, 0);
    NewtonBodySetForceAndTorqueCallback(crate, push);
    gPush[0] = gPush[1] = gPush[2] = gTwist[0] = gTwist[2] = 0;
    gTwist[1] = 0.4f * kTopSpin / (kInverseInertia * kStep);  // 0.4 of the top spin per sub-step
    NewtonUpdate(world, kStep);
    NewtonUpdate(world, kStep);
    EXPECT_TRUE(gStopped.empty()) << "still within the limit";
    const Matrix before = bodyMatrix(crate);
    NewtonUpdate(world, kStep);
    ASSERT_EQ(gStopped.size(), 1u);
    EXPECT_EQ(gStopped[0], crate);
    float w[3];
    NewtonBodyGetOmega(crate, w);
    EXPECT_EQ(w[1], 0) << "stopped";
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(bodyMatrix(crate).m[i], before.m[i]) << "put back where the sub-step began [" << i << "]";
    EXPECT_TRUE(finiteState(other));
    EXPECT_EQ(std::count(gStopped.begin(), gStopped.end(), other), 0);
    // Its callback keeps the torque: asleep, it is not driven past the limit again and again.
    run(0.5f, kStep);
    EXPECT_EQ(gStopped.size(), 1u) << "stopped once";
    EXPECT_EQ(NewtonBodyGetSleepingState(crate), 1);
    // Woken (as a touch wakes a body pushed against the world's edge), it is driven past the limit
    // and put back again, and named once for all of it until a setter sets its motion.
    NewtonWorldUnfreezeBody(world, crate);
    run(0.1f, kStep);
    EXPECT_EQ(gStopped.size(), 1u) << "named once";
    EXPECT_EQ(NewtonBodyGetSleepingState(crate), 1) << "put back again";
    const float still[3] = {0, 0, 0};
    NewtonBodySetOmega(crate, still);
    NewtonWorldUnfreezeBody(world, crate);
    run(0.1f, kStep);
    EXPECT_EQ(gStopped.size(), 2u) << "after a setter, stopped and named again";
}

}  // namespace
