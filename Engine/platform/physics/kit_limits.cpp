// The largest motions, sizes, places and masses a world takes, and the pass after each sub-step
// that holds every moving body to them.
//
// In its longest sub-step a body goes at most the world's reach: the diagonal of the world's box,
// and never more than a quarter of the span
// at which Bullet stops simulating a moving body (its box swept over the sub-step 1e6 across,
// btCollisionWorld::updateSingleAabb). A collision is at most the reach across on every axis, so its
// box, at most sqrt(3) reaches, and its sweep stay below that span together. So
//   speed <= reach / longest sub-step;
//   spin x the body's radius about its centre of mass <= that speed (its farthest point goes no
//   faster than the body may);
//   a force or torque changes the speed or spin by at most that much in a sub-step;
//   an impulse acts at a point within the reach and leaves speed and spin within them;
//   a collision is at most the reach across on every axis, and a body given a larger one keeps
//   its spin only where its rim stays within the top speed (a size is refused otherwise);
//   a collision's offset and a centre of mass lie within the reach of the body's origin on every
//   axis, so the centre of mass Bullet moves stays within the reach of the world's box (a
//   shape placed far from its body is refused its offset, as NaN is);
//   a body is placed by a rotation (its columns orthonormal within kRotationSlack), at a point
//   within the world's box and within kFarthestPlace of the origin on every axis;
//   a mass and an inertia are normal floats (a subnormal one has no finite inverse), and a mass
//   whose momentum at the top speed passes kLargestUsable is taken as infinite: the body is fixed;
//   Bullet's gyroscopic step solves a 3 x 3 system of the inertias grown by the spin; its
//   determinant is a product of three such entries and its right side a spin times two more, so
//   G = largest inertia x (1 + 2 x step x spin) must keep G^3 x spin below the largest float.
//   That bound scales with the body's inertia: a large heavy body (a ship of mass 1e7 with
//   inertias of 1e10) turns, at most more slowly than a light one may. The spin a body may take
//   is the lower of its rim limit and that one; an inertia that leaves no room for the body's spin
//   now, or for one radian a second, is taken as infinite, as one that is not a normal float is.
// Squares and sums of such values, and of the contact impulses they bring, stay far below the
// largest float, so no accepted value makes a NaN or throws a body's neighbour further than the
// contact between them can. Above them a value is refused, as NaN is.
//
// Routes no setter names (forces and torques each within a sub-step's limit that add up over many,
// contacts, joints and the solver meeting values each within its limits) are held by the pass
// after each sub-step: a moving body whose place, orientation or velocities (or a vehicle's wheels)
// are not finite, or beyond the limits above (a place outside the world's box among them), or at a
// place its owner's check refuses (an object whose bones it would carry past the world's reach:
// NewtonBodySetPlaceHeldCallback), is put back
// where the sub-step began with its wheels, stopped and put to sleep, its contacts forgotten (their
// cached impulses may be NaN), and the world's stop callback names it after the update, once until a
// setter places it or sets its motion again.
#include "platform/physics/kit_internal.h"

using namespace kitcore;

static const btScalar kLongestReach = NEWTON_LONGEST_REACH;  // a quarter of Bullet's 1e6
// Far from the origin a float's steps grow past what contacts resolve (1/16 at 1e6).
static const btScalar kFarthestPlace = 1e6f;
static const btScalar kRotationSlack = 1e-3f;
// The largest float, less a factor for the sums of the gyroscopic solve (each of six products at
// most).
static const btScalar kLargestGyroscopicProduct = SIMD_INFINITY / 12;

btScalar kitcore::reachOf(const NewtonWorld *w)
{
    const btScalar diagonal = (w->boxMax - w->boxMin).length();
    return diagonal < kLongestReach ? diagonal : kLongestReach;  // an unusable box takes the quarter
}

static btScalar topSpeed(const NewtonWorld *w) { return reachOf(w) / w->maxSubStep; }

// The spin at which a point the given distance from the centre goes at the top speed.
static btScalar rimSpin(const NewtonWorld *w, btScalar radius) { return topSpeed(w) / std::max(kMinEdge, radius); }

static btScalar bodyRadius(const Body *b) { return b->rb->getCollisionShape()->getAngularMotionDisc(); }

// Whether Bullet's gyroscopic solve for a body of this largest inertia stays finite at this spin.
static bool gyroscopicFits(const NewtonWorld *w, btScalar inertia, btScalar spin)
{
    const btScalar grown = inertia * (1 + 2 * w->maxSubStep * spin);
    return grown * grown * grown * std::max<btScalar>(1, spin) < kLargestGyroscopicProduct;  // false past infinity
}

// The largest principal inertia Bullet has for the body; 0 when it turns about no axis.
static btScalar largestInertia(const Body *b)
{
    const btVector3 &inverse = b->rb->getInvInertiaDiagLocal();
    btScalar smallest = SIMD_INFINITY;
    for (int i = 0; i < 3; i++)
        if (inverse[i] > 0)
            smallest = std::min(smallest, inverse[i]);
    return smallest == SIMD_INFINITY ? 0 : 1 / smallest;
}

static bool spinFits(const Body *b, btScalar spin, btScalar radius)
{
    return spin <= rimSpin(b->world, radius) && gyroscopicFits(b->world, largestInertia(b), spin);
}

// False for NaN and infinite vectors too.
bool kitcore::speedAllowed(const Body *b, const btVector3 &v) { return v.length() <= topSpeed(b->world); }

bool kitcore::spinAllowed(const Body *b, const btVector3 &w) { return spinFits(b, w.length(), bodyRadius(b)); }

bool kitcore::forceAllowed(const Body *b, const btVector3 &force)
{
    return usable3(force) && speedAllowed(b, force * (b->rb->getInvMass() * b->world->maxSubStep));
}

// The largest principal inverse inertia Bullet has for the body; 0 when it turns about no axis.
static btScalar largestInverseInertia(const Body *b)
{
    const btVector3 &inverse = b->rb->getInvInertiaDiagLocal();
    return std::max(inverse[0], std::max(inverse[1], inverse[2]));
}

// Held by the most spin the torque may add in a sub-step in any turn of the body (its size over the
// smallest inertia): checked in the body's turn now, a torque taken about a heavy axis passes the
// limit once the body turns a light axis to it, and would stop acting with no word.
bool kitcore::torqueAllowed(const Body *b, const btVector3 &torque)
{
    if (!usable3(torque))
        return false;
    return spinFits(b, torque.length() * largestInverseInertia(b) * b->world->maxSubStep, bodyRadius(b));
}

bool kitcore::massAllowed(const NewtonWorld *w, float mass)
{
    return std::isnormal(mass) && mass > 0 && mass * topSpeed(w) <= kLargestUsable;
}

bool kitcore::inertiaAllowed(const Body *b, float inertia)
{
    const btScalar spin = std::max<btScalar>(1, b->rb->getAngularVelocity().length());
    return std::isnormal(inertia) && inertia > 0 && gyroscopicFits(b->world, inertia, spin);
}

bool kitcore::sizeAllowed(const Body *b, const btVector3 &size)
{
    for (int i = 0; i < 3; i++)
        if (!(size[i] <= reachOf(b->world)))
            return false;
    return spinFits(b, b->rb->getAngularVelocity().length(), 0.5f * size.length());
}

bool kitcore::bodyPointAllowed(const NewtonWorld *w, const btVector3 &p)
{
    for (int i = 0; i < 3; i++)
        if (!(std::fabs(p[i]) <= reachOf(w)))
            return false;
    return true;
}

bool kitcore::placeAllowed(const NewtonWorld *w, const btVector3 &p)
{
    for (int i = 0; i < 3; i++)
        if (!(p[i] >= w->boxMin[i] && p[i] <= w->boxMax[i] && std::fabs(p[i]) <= kFarthestPlace))
            return false;
    return true;
}

bool kitcore::translationAllowed(const NewtonWorld *w, const float *matrix)
{
    return placeAllowed(w, btVector3(matrix[12], matrix[13], matrix[14]));
}

bool kitcore::rotationAllowed(const float *m)
{
    const btVector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]), z(m[8], m[9], m[10]);
    const btScalar errors[] = {x.length2() - 1, y.length2() - 1, z.length2() - 1, x.dot(y), y.dot(z), z.dot(x)};
    for (btScalar e : errors)
        if (!(std::fabs(e) <= kRotationSlack))
            return false;
    return x.cross(y).dot(z) > 0;  // not a mirror
}

/*
==============================================================================
The pass after each sub-step
==============================================================================
*/

// The sum is NaN or infinite when an element is (a basis's elements are at most 1).
static bool finiteVector(const btVector3 &v) { return std::isfinite(v.x() + v.y() + v.z()); }

// Where its owner's check takes the body; a body the sub-step left where it was is not asked again.
static bool placeHeld(const Body *b)
{
    return !b->placeHeld || b->rb->getWorldTransform() == b->stepStart || b->placeHeld(bodyHandle(b));
}

static bool withinLimits(const Body *b)
{
    const btRigidBody *rb = b->rb;
    const btTransform &t = rb->getWorldTransform();
    const btMatrix3x3 &r = t.getBasis();
    if (!finiteVector(r[0]) || !finiteVector(r[1]) || !finiteVector(r[2]) || !wheelsFinite(b->world, b))
        return false;
    // The body's own place, as its setter holds it; the centre of mass is within the reach of it.
    return placeAllowed(b->world, t * -b->com) && speedAllowed(b, rb->getLinearVelocity()) &&
           spinAllowed(b, rb->getAngularVelocity()) && placeHeld(b);
}

static void putBack(NewtonWorld *w, Body *b)
{
    btRigidBody *rb = b->rb;
    rb->setCenterOfMassTransform(b->stepStart);
    putWheelsBack(w, b);
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    rb->clearForces();
    // Asleep: what drove it past the limits (a force kept by its callback, a joint pulling it from
    // where it was placed) would do so again from the same state at every sub-step. A touch, a joint partner moving or a setter wakes it.
    rb->forceActivationState(ISLAND_SLEEPING);
    if (btBroadphaseProxy *proxy = rb->getBroadphaseHandle()) {
        w->broadphase.getOverlappingPairCache()->cleanProxyFromPairs(proxy, &w->dispatcher);
        w->dynamics.updateSingleAabb(rb);
    }
    if (!b->stopped) {
        b->stopped = true;
        w->stoppedBodies.push_back(b);
    }
}

void kitcore::stopRunaways(NewtonWorld *w)
{
    for (Body *b : w->bodies)
        if (isDynamic(b) && !withinLimits(b))
            putBack(w, b);
}

// The one call of the stop callback: once for a body until a setter places it or sets its motion.
static void nameStopped(Body *b)
{
    if (b->named || !b->world->stopCallback)
        return;
    b->named = true;
    b->world->stopCallback(bodyHandle(b));
}

void kitcore::reportStoppedBodies(NewtonWorld *w)
{
    for (Body *b : w->stoppedBodies) {
        b->stopped = false;
        nameStopped(b);
    }
    w->stoppedBodies.clear();
}

// The velocity carried to a new centre of mass (kit_bodies.cpp, buildBodyShape) adds the spin times
// the shift of the centre: a size change or a centre of mass moved far on a spinning body makes
// a speed no setter checked, and a new shape's rim may outrun a spin the old one took. Such a body
// is stopped where it is, as the pass after a sub-step stops one, and named at once.
void kitcore::stopCarriedRunaway(Body *b)
{
    btRigidBody *rb = b->rb;
    if (speedAllowed(b, rb->getLinearVelocity()) && spinAllowed(b, rb->getAngularVelocity()))
        return;
    rb->setLinearVelocity(btVector3(0, 0, 0));
    rb->setAngularVelocity(btVector3(0, 0, 0));
    nameStopped(b);
}
