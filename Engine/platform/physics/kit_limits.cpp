// The largest motions and sizes a world takes.
//
// In its longest sub-step a body goes at most the world's reach: the diagonal of the world's box
// (a body that leaves the box stops after the update), and never more than a quarter of the span
// at which Bullet stops simulating a moving body (its box swept over the sub-step 1e6 across,
// btCollisionWorld::updateSingleAabb). A collision is at most the reach across on every axis, so its
// box, at most sqrt(3) reaches, and its sweep stay below that span together. So
//   speed <= reach / longest sub-step;
//   spin x the body's radius about its centre of mass <= that speed (its farthest point goes no
//   faster than the body may);
//   a force or torque changes the speed or spin by at most that much in a sub-step;
//   an impulse acts at a point within the reach and leaves speed and spin within them;
//   Bullet's gyroscopic step solves a 3 x 3 system whose determinant multiplies three inertias,
//   each grown by 1 + step x spin: a principal inertia that, so grown, passes the cube root of the
//   largest float is taken as infinite, as one that is not finite is.
// Squares and sums of such values, and of the contact impulses they bring, stay far below the
// largest float, so no accepted value makes a NaN or throws a body's neighbour further than the
// contact between them can. Above them a value is refused, as NaN is.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

static const btScalar kLongestReach = 2.5e5f;  // a quarter of Bullet's 1e6

btScalar kitcore::reachOf(const NewtonWorld *w)
{
    const btScalar diagonal = (w->boxMax - w->boxMin).length();
    return diagonal < kLongestReach ? diagonal : kLongestReach;  // an unusable box takes the quarter
}

static btScalar topSpeed(const NewtonWorld *w) { return reachOf(w) / w->maxSubStep; }

static btScalar topSpin(const Body *b)
{
    return topSpeed(b->world) / std::max(kMinEdge, b->rb->getCollisionShape()->getAngularMotionDisc());
}

// False for NaN and infinite vectors too.
bool kitcore::speedAllowed(const Body *b, const btVector3 &v) { return v.length() <= topSpeed(b->world); }

bool kitcore::spinAllowed(const Body *b, const btVector3 &w) { return w.length() <= topSpin(b); }

bool kitcore::forceAllowed(const Body *b, const btVector3 &force)
{
    return usable3(force) && speedAllowed(b, force * (b->rb->getInvMass() * b->world->maxSubStep));
}

bool kitcore::torqueAllowed(const Body *b, const btVector3 &torque)
{
    return usable3(torque) && spinAllowed(b, b->rb->getInvInertiaTensorWorld() * torque * b->world->maxSubStep);
}

bool kitcore::inertiaAllowed(const Body *b, float inertia)
{
    static const btScalar kLargestGrownInertia = std::cbrt(SIMD_INFINITY);
    return inertia * (1 + b->world->maxSubStep * topSpin(b)) < kLargestGrownInertia;
}
