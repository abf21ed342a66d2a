// The largest velocities, forces, impulses and sizes a world takes: each given to a crate at its
// edge is taken, just above it refused; after a step no body is NaN and the crate's neighbour, in
// contact with it, gets no more than their contact can give.
#include "kit_fixture.h"

#include <functional>
#include <ostream>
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
    NewtonUpdate(world, kStep);
    EXPECT_TRUE(finiteState(crate));
    EXPECT_TRUE(finiteState(neighbour));
    if (c.fraction <= 1)
        EXPECT_GT(change(crate, crateBefore), 0.1f) << "taken";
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

}  // namespace
