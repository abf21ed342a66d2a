// Joints: ball with cone limits, the up-vector joint, and the lifetime of body, joint and collision
// handles.
#include "kit_fixture.h"

using namespace kit;

namespace {

// Gravity plus a constant force and torque taken from the body's user data (six floats).
void pushed(const NewtonBody *body)
{
    // gravity runs first so forceCalls counts this body; the force built below repeats its weight
    // term and adds the first three floats of user data, and the last three become the torque, so
    // user data must point at six floats.
    gravity(body);
    const float *push = static_cast<const float *>(NewtonBodyGetUserData(body));
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(body, &mass, &ixx, &iyy, &izz);
    const float force[3] = {push[0], push[1] - 9.8f * mass, push[2]};
    NewtonBodySetForce(body, force);
    NewtonBodySetTorque(body, push + 3);
}

void worldPoint(const NewtonBody *b, float lx, float ly, float lz, float *out)
{
    // Column-major: columns 0 to 2 are the body's axes in world space and 12 to 14 its origin; for
    // upper at (0, 4.5, 0), unturned, local (0, 0.5, 0) gives (0, 5, 0).
    const Matrix m = bodyMatrix(b);
    for (int i = 0; i < 3; i++)
        out[i] = m.m[i] * lx + m.m[4 + i] * ly + m.m[8 + i] * lz + m.m[12 + i];
}

float gap(const float *a, const float *b)
{
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

float angleBetweenYAxes(const NewtonBody *a, const NewtonBody *b)
{
    const Matrix ma = bodyMatrix(a), mb = bodyMatrix(b);
    // Elements 4 to 6 are each body's y axis; the dot is clamped to [-1, 1] so rounding past 1
    // cannot make acos return NaN.
    const float dot = ma.m[4] * mb.m[4] + ma.m[5] * mb.m[5] + ma.m[6] * mb.m[6];
    return std::acos(std::max(-1.0f, std::min(1.0f, dot))) / kDeg;
}

TEST_F(KitWorld, BallJointsHoldTheChainAndTheConeLimitsTheBend)
{
    float noPush[6] = {0, 0, 0, 0, 0, 0}, sideways[6] = {50, 0, 0, 0, 0, 0};
    float m[16];
    translation(m, 0, 4.5f, 0);
    // Upper is ten times heavier than lower and hangs by its top face centre at (0, 5, 0); lower's
    // top face meets upper's bottom at (0, 4, 0).
    NewtonBody *upper = drop(NewtonCreateBox(world, 1, 1, 1, nullptr), m, 10.0f);
    translation(m, 0, 3.5f, 0);
    NewtonBody *lower = drop(NewtonCreateBox(world, 1, 1, 1, nullptr), m, 1.0f);
    NewtonBodySetUserData(upper, noPush);
    NewtonBodySetUserData(lower, sideways);
    NewtonBodySetForceAndTorqueCallback(upper, pushed);
    NewtonBodySetForceAndTorqueCallback(lower, pushed);
    const float top[3] = {0, 5, 0}, middle[3] = {0, 4, 0}, down[3] = {0, -1, 0};
    // There is no second body here, and the hang check below expects upper's top to stay at this
    // point.
    ASSERT_NE(NewtonConstraintCreateBall(world, top, upper, nullptr), nullptr);
    NewtonJoint *knee = NewtonConstraintCreateBall(world, middle, lower, upper);
    ASSERT_NE(knee, nullptr);
    // Both cone angles are pi / 8, 22.5 degrees about the downward axis, the bound checked below
    // with 1.5 degrees of slack.
    NewtonBallSetConeLimits(knee, down, kPi / 8, kPi / 8);

    // Worst values over 500 steps of 0.01 s, taken after every step so that even a brief stretch
    // of either joint fails.
    float worstHang = 0, worstKnee = 0, worstAngle = 0;
    for (int i = 0; i < 500; i++) {
        NewtonUpdate(world, 0.01f);
        float a[3], b[3], c[3];
        worldPoint(upper, 0, 0.5f, 0, a);
        worstHang = std::max(worstHang, gap(a, top));
        worldPoint(upper, 0, -0.5f, 0, b);
        worldPoint(lower, 0, 0.5f, 0, c);
        worstKnee = std::max(worstKnee, gap(b, c));
        worstAngle = std::max(worstAngle, angleBetweenYAxes(upper, lower));
    }
    EXPECT_LT(worstHang, 0.01f);
    EXPECT_LT(worstKnee, 0.01f);
    EXPECT_LT(worstAngle, 22.5f + 1.5f);
    EXPECT_GT(worstAngle, 15.0f) << "the push bends the knee up to its limit";
}

TEST_F(KitWorld, UpVectorKeepsThePinAndLetsTheBodySpinAboutIt)
{
    // For this mass-1 box the upward 9.8 cancels the weight term, so it has no net vertical force,
    // far above the level.
    float twist[6] = {0, 9.8f, 0, 5, 5, 5};  // carries its own weight; torque about x, y and z
    NewtonBody *b = dropBox(0, 50, 0);
    NewtonBodySetUserData(b, twist);
    NewtonBodySetForceAndTorqueCallback(b, pushed);
    const float up[3] = {0, 1, 0};
    NewtonJoint *j = NewtonConstraintCreateUpVector(world, up, b);
    ASSERT_NE(j, nullptr);
    float worstTilt = 0;
    for (int i = 0; i < 200; i++) {
        NewtonUpdate(world, 0.01f);
        // m[5] is the world y of the body's y axis, the cosine of its tilt; min keeps rounding
        // above 1 out of acos.
        worstTilt = std::max(worstTilt, std::acos(std::min(1.0f, bodyMatrix(b).m[5])) / kDeg);
    }
    EXPECT_LT(worstTilt, 1.0f);
    float omega[3], pin[3];
    NewtonBodyGetOmega(b, omega);
    // The joint must take out the torque about x and z but leave the spin about y.
    EXPECT_GT(omega[1], 1.0f);
    NewtonUpVectorGetPin(j, pin);
    EXPECT_EQ(pin[0], 0.0f);
    EXPECT_EQ(pin[1], 1.0f);
    EXPECT_EQ(pin[2], 0.0f);
}

// The engine destroys a body and then its joint; the body already took the joint with it.
TEST_F(KitWorld, StaleBodyAndJointHandlesAreHarmless)
{
    NewtonBody *b = dropBox(0, 3, 0);
    int tag = 7;
    // tag gives the body user data, so the null read after destruction shows the handle no longer
    // reaches it.
    NewtonBodySetUserData(b, &tag);
    const float up[3] = {0, 1, 0};
    NewtonJoint *j = NewtonConstraintCreateUpVector(world, up, b);
    NewtonDestroyBody(world, b);
    // The joint went with its body, so this call and the pin read below act on stale handles.
    NewtonDestroyJoint(world, j);
    // A group of -1, null user data and a sleeping state of -1 are the answers for a handle that
    // names nothing.
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(b), -1);
    EXPECT_EQ(NewtonBodyGetUserData(b), nullptr);
    EXPECT_EQ(NewtonBodyGetSleepingState(b), -1);
    float m[16];
    translation(m, 1, 2, 3);
    NewtonBodySetMatrix(b, m);
    NewtonBodySetMassMatrix(b, 1, 1, 1, 1);
    NewtonWorldUnfreezeBody(world, b);
    NewtonUpVectorGetPin(j, m);
    EXPECT_EQ(NewtonConstraintCreateBall(world, m, b, nullptr), nullptr);

    NewtonBody *next = dropBox(0, 3, 0);
    // The new box may take the freed slot, yet its handle differs and the old one still reads as
    // nothing.
    EXPECT_NE(next, b) << "a recycled slot gets a new handle";
    EXPECT_EQ(NewtonBodyGetUserData(b), nullptr);
    EXPECT_EQ(NewtonWorldGetBodyCount(world), 2);  // the level and the new box
}

// Every collision call on a handle that names nothing does nothing.
void expectStale(NewtonWorld *world, NewtonCollision *c)
{
    EXPECT_EQ(NewtonCreateBody(world, c), nullptr);
    // Preset to -1 so that any write to inertia would show.
    float inertia[3] = {-1, -1, -1};
    NewtonConvexCollisionCalculateInertialMatrix(c, inertia, nullptr);
    EXPECT_EQ(inertia[0], -1.0f);
    NewtonConvexCollisionSetUserID(c, 5);
    NewtonTreeCollisionBeginBuild(c);
    NewtonCollision *probe = NewtonCreateBox(world, 1, 1, 1, nullptr);
    float at[16], away[16], a[3], b[3], n[3];
    identity(at);
    translation(away, 3, 0, 0);
    // For the unit boxes passed in here, a live c 3 apart would return 1, as in the geometry
    // tests, so 0 shows c names nothing.
    EXPECT_EQ(NewtonCollisionClosestPoint(world, c, at, probe, away, a, b, n), 0);
    NewtonReleaseCollision(world, probe);
    NewtonReleaseCollision(world, c);
}

// The creator releases once: a second release, even while a body holds the collision, takes
// nothing away; the handle names nothing once the last holder or the world is gone.
TEST_F(KitWorld, ReleasedAndDestroyedCollisionsNameNothing)
{
    NewtonCollision *loose = NewtonCreateBox(world, 1, 1, 1, nullptr);
    NewtonReleaseCollision(world, loose);
    // The creator's single release has already let the box go, so this call and every call in
    // expectStale meet a stale handle.
    NewtonReleaseCollision(world, loose);
    expectStale(world, loose);

    NewtonCollision *held = NewtonCreateBox(world, 1, 1, 1, nullptr);
    float m[16];
    translation(m, 0, 2, 0);
    NewtonBody *b = drop(held, m);
    NewtonReleaseCollision(world, held);
    run(2.0f);
    // After falling from y = 2 for 2 s, the unit box rests with its centre half an edge above the
    // floor at y = 0.
    EXPECT_NEAR(bodyMatrix(b).m[13], 0.5f, 0.02f) << "the body keeps its collision";
    NewtonDestroyBody(world, b);
    expectStale(world, held);

    NewtonWorld *other = NewtonCreate(nullptr, nullptr);
    NewtonCollision *orphan = NewtonCreateBox(other, 1, 1, 1, nullptr);
    // Destroying its world deletes the box, so the fixture's world meets a stale handle.
    NewtonDestroy(other);
    expectStale(world, orphan);
}

// Destroying a world deletes its collisions: a body of another world must not hold one.
TEST_F(KitWorld, CollisionsOfAnotherWorldAreRefused)
{
    NewtonWorld *other = NewtonCreate(nullptr, nullptr);
    NewtonCollision *foreign = NewtonCreateBox(other, 1, 1, 1, nullptr);
    EXPECT_EQ(NewtonCreateBody(world, foreign), nullptr);
    NewtonBody *b = dropBox(0, 2, 0);
    NewtonBodySetCollision(b, foreign);
    NewtonCollision *compound = NewtonCreateCompoundCollision(world, 1, &foreign);
    float inertia[3];
    NewtonConvexCollisionCalculateInertialMatrix(compound, inertia, nullptr);
    EXPECT_EQ(inertia[0], 0.0f) << "the compound took no part of another world";
    NewtonReleaseCollision(world, compound);
    NewtonDestroy(other);

    run(2.0f);
    EXPECT_NEAR(bodyMatrix(b).m[13], 0.5f, 0.02f) << "the body kept its own box";
}

TEST(KitLifetime, HandlesOfADestroyedWorldAreStale)
{
    NewtonWorld *w = NewtonCreate(nullptr, nullptr);
    NewtonCollision *box = NewtonCreateBox(w, 1, 1, 1, nullptr);
    NewtonBody *a = NewtonCreateBody(w, box), *b = NewtonCreateBody(w, box);
    NewtonReleaseCollision(w, box);
    NewtonBodySetMassMatrix(a, 1, 1, 1, 1);
    const float pivot[3] = {0, 0, 0};
    NewtonJoint *j = NewtonConstraintCreateBall(w, pivot, a, b);
    // Destroying the world with bodies and a joint still in it leaves every handle stale; the
    // calls below pass a null world and must do nothing.
    NewtonDestroy(w);
    EXPECT_EQ(NewtonBodyGetMaterialGroupID(a), -1);
    NewtonDestroyJoint(nullptr, j);
    NewtonDestroyBody(nullptr, b);
}

}  // namespace
