// The kit's joints.
#include "platform/physics/kit_internal.h"

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

using namespace kitcore;

/*
==============================================================================
Joints: the child is Bullet's body A; a missing parent is Bullet's fixed body. Pivots and pins
are world values turned into each body's Bullet frame at creation. Jointed bodies do not collide
with each other.
==============================================================================
*/

btVector3 kitcore::pinOr(const float *pin, const btVector3 &fallback)
{
    if (!pin)
        return fallback;
    const btVector3 p = vec3(pin);
    if (!usable3(p) || p.length2() < 1e-12f)
        return fallback;
    return p.normalized();
}

static btRigidBody &rigidOf(Body *b) { return b ? *b->rb : btTypedConstraint::getFixedBody(); }

static btTransform bulletFrameOf(Body *b) { return b ? b->rb->getWorldTransform() : btTransform::getIdentity(); }

// Resolves the bodies of a new joint; false when the child is missing or stale, the parent is
// stale, or both are one body.
bool kitcore::jointBodies(NewtonWorld *w, const NewtonBody *child, const NewtonBody *parent, Body *&c, Body *&p)
{
    c = findBody(child);
    p = parent ? findBody(parent) : nullptr;
    if (!w || w->inUpdate || !c || (parent && !p) || c == p)
        return false;
    return c->world == w && (!p || p->world == w);
}

// As jointBodies, and false too when the pivot is where no body may be placed: a pivot far beyond
// the world holds its bodies by arms the solver cannot resolve, and flings or stops them.
static bool pivotedJointBodies(NewtonWorld *w, const float *pivot, const NewtonBody *child, const NewtonBody *parent,
                               Body *&c, Body *&p)
{
    return pivot && jointBodies(w, child, parent, c, p) && placeAllowed(w, vec3(pivot));
}

// Records a joint; a constraint (none for a vehicle) is added to Bullet's world.
NewtonJoint *kitcore::addJoint(NewtonWorld *w, JointKind kind, Body *child, Body *parent, btTypedConstraint *constraint)
{
    Joint *j = new Joint();
    j->world = w;
    j->kind = kind;
    j->child = child;
    j->parent = parent;
    j->constraint = constraint;
    j->handle = gJointSlots.add(j);
    child->joints.push_back(j);
    if (parent)
        parent->joints.push_back(j);
    w->joints.push_back(j);
    if (constraint)
        w->dynamics.addConstraint(constraint, true);
    return reinterpret_cast<NewtonJoint *>(j->handle);
}

void kitcore::destroyJoint(Joint *j)
{
    NewtonWorld *w = j->world;
    if (j->vehicle) {
        deleteVehicle(j);
    } else {
        w->dynamics.removeConstraint(j->constraint);
        delete j->constraint;
    }
    for (Body *b : {j->child, j->parent}) {
        if (b)
            b->joints.erase(std::find(b->joints.begin(), b->joints.end(), j));
    }
    w->joints.erase(std::find(w->joints.begin(), w->joints.end(), j));
    gJointSlots.remove(j->handle);
    delete j;
}

NewtonJoint *NewtonConstraintCreateBall(NewtonWorld *w, const float *pivot, const NewtonBody *child, const NewtonBody *parent)
{
    Body *c, *p;
    if (!pivotedJointBodies(w, pivot, child, parent, c, p))
        return nullptr;
    const btVector3 at = vec3(pivot);
    const btVector3 inChild = c->rb->getWorldTransform().invXform(at);
    const btVector3 inParent = bulletFrameOf(p).invXform(at);
    NewtonJoint *h = addJoint(w, kJointBall, c, p, new btPoint2PointConstraint(*c->rb, rigidOf(p), inChild, inParent));
    findJoint(h)->pivotInChild = inChild;
    return h;
}

// Newton's limited ball is one joint; Bullet needs a cone-twist constraint for the limits. It
// replaces the point-to-point under the same handle, both frames with x = pin at the pivot.
void NewtonBallSetConeLimits(const NewtonJoint *joint, const float *pin, float maxConeAngle, float maxTwistAngle)
{
    Joint *j = findJoint(joint);
    if (!j || (j->kind != kJointBall && j->kind != kJointCone) || j->world->inUpdate)
        return;
    const btVector3 axis = pinOr(pin, btVector3(0, 1, 0));
    const btTransform frame = pinFrame(j->child->rb->getWorldTransform() * j->pivotInChild, axis);
    const btTransform inChild = j->child->rb->getWorldTransform().inverse() * frame;
    const btTransform inParent = bulletFrameOf(j->parent).inverse() * frame;
    btConeTwistConstraint *cone = new btConeTwistConstraint(*j->child->rb, rigidOf(j->parent), inChild, inParent);
    const float cone1 = std::isfinite(maxConeAngle) ? maxConeAngle : SIMD_PI;
    const float twist = std::isfinite(maxTwistAngle) ? maxTwistAngle : SIMD_PI;
    // The limit takes hold gradually over its last tenth: a hard stop overshoots by some degrees
    // when a chain whips round.
    cone->setLimit(cone1, cone1, twist, 0.9f);
    j->world->dynamics.removeConstraint(j->constraint);
    delete j->constraint;
    j->constraint = cone;
    j->kind = kJointCone;
    j->pin = axis;
    j->world->dynamics.addConstraint(cone, true);
}

NewtonJoint *NewtonConstraintCreateHinge(NewtonWorld *w, const float *pivot, const float *pin, const NewtonBody *child,
                                         const NewtonBody *parent)
{
    Body *c, *p;
    if (!pivotedJointBodies(w, pivot, child, parent, c, p))
        return nullptr;
    const btVector3 at = vec3(pivot), axis = pinOr(pin, btVector3(0, 1, 0));
    const btTransform tc = c->rb->getWorldTransform(), tp = bulletFrameOf(p);
    btHingeConstraint *hinge = new btHingeConstraint(*c->rb, rigidOf(p), tc.invXform(at), tp.invXform(at),
                                                     tc.getBasis().transpose() * axis, tp.getBasis().transpose() * axis);
    return addJoint(w, kJointHinge, c, p, hinge);
}

static NewtonJoint *createSlider(NewtonWorld *w, JointKind kind, const float *pivot, const float *pin, const NewtonBody *child,
                                 const NewtonBody *parent)
{
    Body *c, *p;
    if (!pivotedJointBodies(w, pivot, child, parent, c, p))
        return nullptr;
    const btTransform frame = pinFrame(vec3(pivot), pinOr(pin, btVector3(0, 1, 0)));
    btSliderConstraint *slider = new btSliderConstraint(*c->rb, rigidOf(p), c->rb->getWorldTransform().inverse() * frame,
                                                        bulletFrameOf(p).inverse() * frame, true);
    if (kind == kJointCorkscrew) {
        slider->setLowerAngLimit(1);   // lower above upper: free turning about the pin
        slider->setUpperAngLimit(-1);
    }
    return addJoint(w, kind, c, p, slider);
}

NewtonJoint *NewtonConstraintCreateSlider(NewtonWorld *w, const float *pivot, const float *pin, const NewtonBody *child,
                                          const NewtonBody *parent)
{
    return createSlider(w, kJointSlider, pivot, pin, child, parent);
}

NewtonJoint *NewtonConstraintCreateCorkscrew(NewtonWorld *w, const float *pivot, const float *pin, const NewtonBody *child,
                                             const NewtonBody *parent)
{
    return createSlider(w, kJointCorkscrew, pivot, pin, child, parent);
}

NewtonJoint *NewtonConstraintCreateUniversal(NewtonWorld *w, const float *pivot, const float *pin0, const float *pin1,
                                             const NewtonBody *child, const NewtonBody *parent)
{
    Body *c, *p;
    if (!pivotedJointBodies(w, pivot, child, parent, c, p))
        return nullptr;
    const btVector3 a0 = pinOr(pin0, btVector3(0, 1, 0));
    btVector3 a1 = pinOr(pin1, btVector3(1, 0, 0));
    a1 -= a0 * a0.dot(a1);  // Bullet needs the two axes perpendicular
    if (a1.length2() < 1e-6f) {
        btVector3 unused;
        btPlaneSpace1(a0, a1, unused);
    }
    a1.normalize();
    btVector3 at = vec3(pivot), axis0 = a0;
    return addJoint(w, kJointUniversal, c, p, new btUniversalConstraint(*c->rb, rigidOf(p), at, axis0, a1));
}

// A six-degree joint against the world: translation free, rotation free about the pin only.
NewtonJoint *NewtonConstraintCreateUpVector(NewtonWorld *w, const float *pin, const NewtonBody *body)
{
    Body *c, *p;
    if (!jointBodies(w, body, nullptr, c, p))
        return nullptr;
    const btVector3 axis = pinOr(pin, btVector3(0, 1, 0));
    const btTransform frame = pinFrame(c->rb->getCenterOfMassPosition(), axis);
    btGeneric6DofSpring2Constraint *up = new btGeneric6DofSpring2Constraint(
        *c->rb, btTypedConstraint::getFixedBody(), c->rb->getWorldTransform().inverse() * frame, frame, RO_XYZ);
    up->setLinearLowerLimit(btVector3(1, 1, 1));
    up->setLinearUpperLimit(btVector3(-1, -1, -1));
    up->setAngularLowerLimit(btVector3(1, 0, 0));
    up->setAngularUpperLimit(btVector3(-1, 0, 0));
    NewtonJoint *h = addJoint(w, kJointUpVector, c, nullptr, up);
    findJoint(h)->pin = axis;
    return h;
}

void NewtonUpVectorGetPin(const NewtonJoint *joint, float *pin)
{
    const Joint *j = findJoint(joint);
    if (j && pin && j->kind == kJointUpVector)
        put3(j->pin, pin);
}

void NewtonDestroyJoint(NewtonWorld *, const NewtonJoint *joint)
{
    Joint *j = findJoint(joint);
    if (j && !j->world->inUpdate)
        destroyJoint(j);
}
