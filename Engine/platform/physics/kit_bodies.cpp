// The kit's bodies.
#include "platform/physics/kit_internal.h"

#include <cstring>

using namespace kitcore;

/*
==============================================================================
Bodies

Bullet simulates a body in its centre-of-mass frame: its transform is M T(c), with M the body
matrix the engine sees and c the centre of mass in the body frame. The leaves sit at T(-c) O;
when that is the identity for a single leaf the leaf shape is used directly, otherwise the body
gets its own compound wrapper (child index -> leaf, for collision ids).
==============================================================================
*/

bool kitcore::isDynamic(const Body *b) { return !b->rb->isStaticOrKinematicObject(); }

bool kitcore::isAwake(const Body *b)
{
    const int s = b->rb->getActivationState();
    return s == ACTIVE_TAG || s == WANTS_DEACTIVATION || s == DISABLE_DEACTIVATION;
}

bool kitcore::hasTree(const Body *b)
{
    for (const Collision *l : b->leaves)
        if (l->kind == kCollTree)
            return true;
    return false;
}

// Bullet's broadphase tree balances itself only a little at each step. Bodies made in a row before
// a step, as a level loads, each went in beside the last, and the tree grew a level deeper with
// every row of objects: making or placing a body walked a path through much of it. The tree of
// moving boxes is rebuilt whenever it holds twice the boxes it held after the last rebuild, which
// costs a few tree walks per body made.
static bool treeRebuildDue(const NewtonWorld *w, int leaves)
{
    return leaves >= 2 * w->balancedLeaves + kUnbalancedLeaves;
}

static void keepTreeBalanced(NewtonWorld *w)
{
    btDbvt &tree = w->broadphase.m_sets[0];
    if (tree.m_leaves < w->balancedLeaves / 2)
        w->balancedLeaves = tree.m_leaves;
    if (!treeRebuildDue(w, tree.m_leaves))
        return;
    rebuildTree(tree, kBottomUpLeaves);
    w->balancedLeaves = tree.m_leaves;
}

// After the kit put the body's box in the broadphase: in the tree of moving boxes, its path from
// the root is kept short.
static void shortenBoxPath(Body *b)
{
    const btDbvtProxy *proxy = static_cast<const btDbvtProxy *>(b->rb->getBroadphaseHandle());
    if (proxy && proxy->stage != btDbvtBroadphase::STAGECOUNT)
        shortenPathTo(b->world->broadphase.m_sets[0], proxy->leaf);
}

static void addToWorld(Body *b)
{
    const bool fixed = b->rb->isStaticObject();
    const int group = fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    int mask = fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    if (b->leaves.empty())
        mask = 0;  // the null collision meets nothing
    b->world->dynamics.addRigidBody(b->rb, group, mask);
    keepTreeBalanced(b->world);
    shortenBoxPath(b);
}

static void wake(Body *b)
{
    b->rb->forceActivationState(b->autoFreeze ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b->rb->setDeactivationTime(0);
}

// The bits of four floats, for compares a row at a time.
typedef uint32_t Bits4 __attribute__((vector_size(16)));

// Bit-for-bit compares of the first three floats of 16-byte groups, a group at a time (the fourth
// float is left out: Bullet's unused element of a row, or an element of the matrix the basis does
// not depend on). Placements at an unchanged rotation make these compares on every call.
static Bits4 differingBits(const float *a, const float *b)
{
    const Bits4 xyz = {~0u, ~0u, ~0u, 0};
    Bits4 x, y;
    memcpy(&x, a, sizeof x);
    memcpy(&y, b, sizeof y);
    return (x ^ y) & xyz;
}

static bool noBits(const Bits4 &v) { return (v[0] | v[1] | v[2]) == 0; }

static bool sameBits(const btMatrix3x3 &a, const btMatrix3x3 &b)
{
    return noBits(differingBits(a[0].m_floats, b[0].m_floats) | differingBits(a[1].m_floats, b[1].m_floats) |
                  differingBits(a[2].m_floats, b[2].m_floats));
}

// The body matrix: Bullet's transform times T(-com). Its basis and com turned by it are kept for
// the basis they were made from, as resting bodies are read again and again; the parts are those
// of btTransform's product (basis * basis, x.dot3(rows) + origin), so the result has its bits.
static btTransform bodyMatrix(Body *b)
{
    const btTransform &t = b->rb->getWorldTransform();
    const btMatrix3x3 &basis = t.getBasis();
    if (!b->readKnown || !sameBits(basis, b->readFrom)) {
        b->readFrom = basis;
        b->readBasis = basis * btMatrix3x3::getIdentity();
        b->readTurnedCom = (-b->com).dot3(basis[0], basis[1], basis[2]);
        b->readKnown = true;
    }
    return btTransform(b->readBasis, b->readTurnedCom + t.getOrigin());
}

/*
==============================================================================
Placement and the broadphase box

A placement moves the body at once but leaves its broadphase box for later: scripts place bodies
again and again between two steps, and the box update (Bullet's tree and its pair search) was
most of a placement's cost. A placed body is queued once, however often it is placed again, and
every kit function that reads or changes the broadphase applies the waiting boxes first, in the
order the bodies were first queued: the update (its step and the tyres' rays), making, destroying
and re-shaping a body (collision, centre of mass), its mass, and its freeze state (Bullet parks a
body whose box is absurdly large, which a freeze or wake must follow, not precede).
With one placement per body between two of those, Bullet gets the same box updates in the same
order as when every placement updated its box at once, so the simulation is bit for bit the same.
With several placements of one body, only the last one's box reaches the tree: the tree, and the
order in which it finds pairs, then differ from box-per-placement updates, but the body is where
it was placed last (the step refreshes the boxes of moving bodies anyway). Inside an update, a
placement by a callback updates its box at once, as the step expects.
==============================================================================
*/

void kitcore::applyPendingBoxes(NewtonWorld *w)
{
    for (Body *b : w->pendingBoxes) {
        b->boxPending = false;
        if (b->rb->getBroadphaseHandle()) {
            w->dynamics.updateSingleAabb(b->rb);
            shortenBoxPath(b);
            w->pairCache.removePartedPairs(b->rb->getBroadphaseHandle(), &w->dispatcher);
        }
    }
    w->pendingBoxes.clear();
}

static void queueBox(Body *b)
{
    NewtonWorld *w = b->world;
    if (!b->rb->getBroadphaseHandle() || b->boxPending)
        return;
    if (w->inUpdate) {
        w->dynamics.updateSingleAabb(b->rb);
        return;
    }
    b->boxPending = true;
    w->pendingBoxes.push_back(b);
}

// Gives Bullet the body's centre-of-mass transform.
static void placeCentre(Body *b, const btTransform &centre)
{
    btRigidBody *rb = b->rb;
    if (sameBits(rb->getCenterOfMassTransform().getBasis(), centre.getBasis())) {
        // A move without a turn: what setCenterOfMassTransform does, less the world inertia, which
        // follows from the unchanged basis alone.
        rb->setInterpolationWorldTransform(rb->isKinematicObject() ? rb->getWorldTransform() : centre);
        rb->setInterpolationLinearVelocity(rb->getLinearVelocity());
        rb->setInterpolationAngularVelocity(rb->getAngularVelocity());
        rb->setWorldTransform(centre);
    } else {
        rb->setCenterOfMassTransform(centre);
    }
    queueBox(b);
}

static void placeBody(Body *b, const btTransform &m)
{
    placeCentre(b, m * btTransform(btMatrix3x3::getIdentity(), b->com));
}

// Makes the Bullet shape of the body's collision. The centre of mass is the given one, or moves
// with a convex collision's offset unless it was set explicitly. The body matrix stays, and the
// velocity is carried over to the new centre of mass.
static void buildBodyShape(Body *b, const btVector3 *explicitCom)
{
    const btTransform m = bodyMatrix(b);
    const btVector3 oldCom = b->com;
    if (explicitCom) {
        b->com = *explicitCom;
        b->comExplicit = true;
    } else if (!b->comExplicit && convexKind(b->collision->kind)) {
        b->com = b->collision->offset.getOrigin();
    }
    b->basisKnown = b->readKnown = false;  // the centre of mass turned by a basis is kept with it

    std::vector<Leaf> leaves;
    flattenLeaves(b->collision, btTransform(btMatrix3x3::getIdentity(), -b->com), leaves);
    delete b->wrapper;
    b->wrapper = nullptr;
    b->leaves.clear();
    for (const Leaf &l : leaves)
        b->leaves.push_back(l.collision);
    btCollisionShape *shape = &b->world->emptyShape;
    if (leaves.size() == 1 && isIdentity(leaves[0].place)) {
        shape = leaves[0].collision->shape;
    } else if (!leaves.empty()) {
        b->wrapper = new btCompoundShape(true, (int)leaves.size());
        for (const Leaf &l : leaves)
            b->wrapper->addChildShape(l.place, l.collision->shape);
        shape = b->wrapper;
    }
    b->rb->setCollisionShape(shape);
    if (hasTree(b))
        b->rb->setCollisionFlags(b->rb->getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    else
        b->rb->setCollisionFlags(b->rb->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    placeBody(b, m);
    const btVector3 shift = m.getBasis() * (b->com - oldCom);
    b->rb->setLinearVelocity(b->rb->getLinearVelocity() + b->rb->getAngularVelocity().cross(shift));
    stopCarriedRunaway(b);
}

// The inertia to give Bullet: the one asked for where the body takes it, else 0, which Bullet reads as
// an infinite inertia (it inverts the values it is given, 0 to 0).
static btScalar inertiaOrZero(const Body *b, float inertia) { return inertiaAllowed(b, inertia) ? inertia : 0; }

static bool movesWithMass(const Body *b, float mass) { return massAllowed(b->world, mass) && !hasTree(b); }

// The body's mass and inertia, for the kit and for Bullet; a body turns between fixed and moving
// only while it is out of the world. A mass or inertia the body does not take (not finite, not a
// positive normal float, too large for the world's top speed or spin) acts as 0 does (a fixed body,
// an axis it does not turn about), and scripts read it back as 0.
static void putMass(Body *b, bool dynamic, float mass, float ixx, float iyy, float izz)
{
    b->mass = massAllowed(b->world, mass) ? mass : 0;
    b->ixx = inertiaOrZero(b, ixx);
    b->iyy = inertiaOrZero(b, iyy);
    b->izz = inertiaOrZero(b, izz);
    if (dynamic)
        b->rb->setMassProps(mass, btVector3(inertiaOrZero(b, ixx), inertiaOrZero(b, iyy), inertiaOrZero(b, izz)));
    else
        b->rb->setMassProps(0, btVector3(0, 0, 0));
    b->rb->updateInertiaTensor();
}

// The collision a new body of the world may take, or null. A collision of another world would die
// with that world under the body: it is refused.
static Collision *collisionForBody(NewtonWorld *w, NewtonCollision *collision)
{
    Collision *c = findCollision(collision);
    return w && c && c->world == w && !w->inUpdate ? c : nullptr;
}

// A fixed body at the origin with the collision's shape, not yet in the world.
static Body *newBody(NewtonWorld *w, Collision *c)
{
    settleBoxes(w);
    Body *b = new Body();
    b->world = w;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &w->emptyShape, btVector3(0, 0, 0));
    info.m_linearDamping = kDefaultDamping;
    info.m_angularDamping = kDefaultDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->rb = new btRigidBody(info);
    b->rb->setUserPointer(b);
    c->holders++;
    b->collision = c;
    buildBodyShape(b, nullptr);
    return b;
}

static NewtonBody *handOut(Body *b)
{
    b->handle = gBodySlots.add(b);
    b->world->bodies.push_back(b);
    return reinterpret_cast<NewtonBody *>(b->handle);
}

NewtonBody *NewtonCreateBody(NewtonWorld *w, NewtonCollision *collision)
{
    Collision *c = collisionForBody(w, collision);
    if (!c)
        return nullptr;
    Body *b = newBody(w, c);
    addToWorld(b);
    return handOut(b);
}

// A body made and given its mass at once goes into the world once, as a moving body: made fixed
// and then given mass, it went in, out and in again, each time walking the broadphase tree and
// looking for pairs. The world is left as that way leaves it: Bullet looks for parted pairs at the
// next step after a box has left. The body whose box sets off a rebuild of the tree still goes
// the long way, so that its pairs are looked for in the rebuilt tree either way.
NewtonBody *NewtonCreateBodyWithMass(NewtonWorld *w, NewtonCollision *collision, float mass, float ixx, float iyy,
                                     float izz)
{
    Collision *c = collisionForBody(w, collision);
    if (!c)
        return nullptr;
    Body *b = newBody(w, c);
    if (!movesWithMass(b, mass) || treeRebuildDue(w, w->broadphase.m_sets[0].m_leaves + 1)) {
        addToWorld(b);
        NewtonBody *body = handOut(b);
        NewtonBodySetMassMatrix(body, mass, ixx, iyy, izz);
        return body;
    }
    putMass(b, true, mass, ixx, iyy, izz);
    addToWorld(b);
    w->broadphase.m_needcleanup = true;
    wake(b);  // as a body added without mass and given it is woken
    return handOut(b);
}

void kitcore::destroyBody(Body *b)
{
    if (b->dying)
        return;
    b->dying = true;
    NewtonWorld *w = b->world;
    if (b->destructor)
        b->destructor(bodyHandle(b));
    while (!b->joints.empty())
        destroyJoint(b->joints.back());
    settleBoxes(w);
    w->dynamics.removeRigidBody(b->rb);
    delete b->rb;
    delete b->wrapper;
    releaseCollision(b->collision);
    // Searched from the newest: a scene clear destroys the bodies newest first.
    w->bodies.erase(std::find(w->bodies.rbegin(), w->bodies.rend(), b).base() - 1);
    gBodySlots.remove(b->handle);
    delete b;
}

void NewtonDestroyBody(NewtonWorld *, const NewtonBody *body)
{
    Body *b = findBody(body);
    if (!b)
        return;
    assert(!b->world->inUpdate && "bodies are not destroyed inside an update");
    if (!b->world->inUpdate)
        destroyBody(b);
}

void NewtonBodySetUserData(const NewtonBody *body, void *userData)
{
    if (Body *b = findBody(body))
        b->userData = userData;
}

void *NewtonBodyGetUserData(const NewtonBody *body)
{
    const Body *b = findBody(body);
    return b ? b->userData : nullptr;
}

// The basis of the matrix into the body's record; a body placed again at the rotation it was last
// given keeps the centre-of-mass basis made then, and the centre of mass turned by the basis (the
// first half of btTransform's x.dot3(rows) + origin, so the sum with the position gives its bits).
// False, the record unchanged, for a basis that is not a rotation.
static bool placedBasis(Body *b, const float *matrix)
{
    if (!b->basisKnown || !noBits(differingBits(matrix, b->basisColumns) | differingBits(matrix + 4, b->basisColumns + 4) |
                                  differingBits(matrix + 8, b->basisColumns + 8))) {
        if (!rotationAllowed(matrix))
            return false;
        const btMatrix3x3 basis = orthonormalBasis(matrix);
        b->centreBasis = basis * btMatrix3x3::getIdentity();  // the product placeBody makes
        b->turnedCom = b->com.dot3(basis[0], basis[1], basis[2]);
        memcpy(b->basisColumns, matrix, sizeof b->basisColumns);
        b->basisKnown = true;
    }
    return true;
}

// Bullet copies a transform 16 bytes at a time, and a copy that meets an origin written a moment
// before as separate floats waits until they reach the cache: the origin is written as one piece
// (with Bullet's unused fourth element, 0).
static void putOrigin(btTransform &t, const btVector3 &origin)
{
    const Floats4 lanes = {origin.x(), origin.y(), origin.z(), 0};
    memcpy(t.getOrigin().m_floats, &lanes, sizeof lanes);
}

void NewtonBodySetMatrix(const NewtonBody *body, const float *matrix)
{
    Body *b = findBody(body);
    if (!b || !matrix || !finiteMatrix(matrix) || !translationAllowed(b->world, matrix) || !placedBasis(b, matrix))
        return;
    btTransform centre;
    centre.setBasis(b->centreBasis);
    putOrigin(centre, b->turnedCom + btVector3(matrix[12], matrix[13], matrix[14]));
    placeCentre(b, centre);
    b->named = false;
}

// What btTransform::getOpenGLMatrix writes, readable, a column of four floats at a time: readers of a
// matrix just read back load its elements in pieces of 8 and 16 bytes, and a piece over floats
// written one by one a moment before waits for them.
static void putOpenGLMatrix(const btTransform &t, float *matrix)
{
    const btMatrix3x3 &r = t.getBasis();
    const btVector3 &o = t.getOrigin();
    const Floats4 columns[4] = {readable(Floats4{r[0].x(), r[1].x(), r[2].x(), 0}),
                                readable(Floats4{r[0].y(), r[1].y(), r[2].y(), 0}),
                                readable(Floats4{r[0].z(), r[1].z(), r[2].z(), 0}),
                                readable(Floats4{o.x(), o.y(), o.z(), 1})};
    memcpy(matrix, columns, sizeof columns);
}

void NewtonBodyGetMatrix(const NewtonBody *body, float *matrix)
{
    Body *b = findBody(body);
    if (b && matrix)
        putOpenGLMatrix(bodyMatrix(b), matrix);
}

void NewtonBodySetMassMatrix(const NewtonBody *body, float mass, float ixx, float iyy, float izz)
{
    Body *b = findBody(body);
    if (!b || b->world->inUpdate)
        return;
    settleBoxes(b->world);
    const bool dynamic = movesWithMass(b, mass);
    const bool wasDynamic = isDynamic(b);
    if (dynamic != wasDynamic)
        b->world->dynamics.removeRigidBody(b->rb);
    putMass(b, dynamic, mass, ixx, iyy, izz);
    if (dynamic != wasDynamic) {
        if (!dynamic) {
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
        }
        addToWorld(b);
        if (dynamic)
            wake(b);  // Bullet parks a body added without mass asleep
    }
}

void NewtonBodyGetMassMatrix(const NewtonBody *body, float *mass, float *ixx, float *iyy, float *izz)
{
    const Body *b = findBody(body);
    if (!b)
        return;
    if (mass)
        *mass = b->mass;
    if (ixx)
        *ixx = b->ixx;
    if (iyy)
        *iyy = b->iyy;
    if (izz)
        *izz = b->izz;
}

void NewtonBodySetCollision(const NewtonBody *body, NewtonCollision *collision)
{
    Body *b = findBody(body);
    Collision *c = findCollision(collision);
    if (!b || !c || c == b->collision || c->world != b->world || b->world->inUpdate)
        return;
    settleBoxes(b->world);
    c->holders++;
    Collision *old = b->collision;
    b->world->dynamics.removeRigidBody(b->rb);
    b->collision = c;
    buildBodyShape(b, nullptr);
    if (hasTree(b) && isDynamic(b))
        b->rb->setMassProps(0, btVector3(0, 0, 0));
    addToWorld(b);
    if (isDynamic(b))
        wake(b);
    releaseCollision(old);
}

int NewtonBodyTakesSize(const NewtonBody *body, const float *size)
{
    const Body *b = findBody(body);
    return b && size && sizeAllowed(b, vec3(size));
}

int NewtonBodyTakesMatrix(const NewtonBody *body, const float *matrix)
{
    const Body *b = findBody(body);
    return b && matrix && finiteMatrix(matrix) && translationAllowed(b->world, matrix) && rotationAllowed(matrix);
}

int NewtonMatrixIsRotation(const float *matrix)
{
    return matrix && finiteMatrix(matrix) && rotationAllowed(matrix);
}

void NewtonBodySetVelocity(const NewtonBody *body, const float *v)
{
    Body *b = findBody(body);
    if (b && v && speedAllowed(b, vec3(v))) {
        b->rb->setLinearVelocity(vec3(v));
        b->named = false;
    }
}

void NewtonBodyGetVelocity(const NewtonBody *body, float *v)
{
    const Body *b = findBody(body);
    if (b && v)
        putReadable3(b->rb->getLinearVelocity(), v);
}

void NewtonBodySetOmega(const NewtonBody *body, const float *w)
{
    Body *b = findBody(body);
    if (b && w && spinAllowed(b, vec3(w))) {
        b->rb->setAngularVelocity(vec3(w));
        b->named = false;
    }
}

void NewtonBodyGetOmega(const NewtonBody *body, float *w)
{
    const Body *b = findBody(body);
    if (b && w)
        putReadable3(b->rb->getAngularVelocity(), w);
}

void NewtonBodySetCentreOfMass(const NewtonBody *body, const float *com)
{
    Body *b = findBody(body);
    if (!b || !com || !bodyPointAllowed(b->world, vec3(com)) || b->world->inUpdate)
        return;
    settleBoxes(b->world);
    const btVector3 c = vec3(com);
    b->world->dynamics.removeRigidBody(b->rb);
    buildBodyShape(b, &c);
    addToWorld(b);
    if (isDynamic(b))
        wake(b);
}

void NewtonBodySetLinearDamping(const NewtonBody *body, float damping)
{
    Body *b = findBody(body);
    if (b && std::isfinite(damping))
        b->rb->setDamping(damping, b->rb->getAngularDamping());
}

void NewtonBodySetAutoFreeze(const NewtonBody *body, int state)
{
    Body *b = findBody(body);
    if (!b)
        return;
    settleBoxes(b->world);
    b->autoFreeze = state != 0;
    if (!isDynamic(b) || !isAwake(b))
        return;
    b->rb->forceActivationState(b->autoFreeze ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

void NewtonWorldFreezeBody(NewtonWorld *, const NewtonBody *body)
{
    Body *b = findBody(body);
    if (!b)
        return;
    settleBoxes(b->world);
    if (isDynamic(b))
        b->rb->forceActivationState(ISLAND_SLEEPING);
}

void NewtonWorldUnfreezeBody(NewtonWorld *, const NewtonBody *body)
{
    Body *b = findBody(body);
    if (!b)
        return;
    settleBoxes(b->world);
    if (isDynamic(b))
        wake(b);
}

void NewtonBodySetForceAndTorqueCallback(const NewtonBody *body, NewtonApplyForceAndTorque callback)
{
    if (Body *b = findBody(body))
        b->forceCallback = callback;
}

void NewtonBodySetTransformCallback(const NewtonBody *body, NewtonSetTransform callback)
{
    if (Body *b = findBody(body))
        b->transformCallback = callback;
}

void NewtonBodySetPlaceHeldCallback(const NewtonBody *body, NewtonBodyPlaceHeld callback)
{
    if (Body *b = findBody(body))
        b->placeHeld = callback;
}

void NewtonBodySetDestructorCallback(const NewtonBody *body, NewtonBodyDestructor callback)
{
    if (Body *b = findBody(body))
        b->destructor = callback;
}

int NewtonBodyTakesForce(const NewtonBody *body, const float *force)
{
    const Body *b = findBody(body);
    return b && force && forceAllowed(b, vec3(force));
}

void NewtonBodySetForce(const NewtonBody *body, const float *force)
{
    if (NewtonBodyTakesForce(body, force))
        findBody(body)->force = vec3(force);
}

int NewtonBodyTakesTorque(const NewtonBody *body, const float *torque)
{
    const Body *b = findBody(body);
    return b && torque && torqueAllowed(b, vec3(torque));
}

void NewtonBodySetTorque(const NewtonBody *body, const float *torque)
{
    if (NewtonBodyTakesTorque(body, torque))
        findBody(body)->torque = vec3(torque);
}

// The impulse J that changes the velocity of the given point by deltaVelocity:
// K J = dv with K = (1/m) 1 - [r]x I^-1 [r]x, r from the centre of mass to the point. The point
// lies within the world's reach of the centre, and the velocities J leaves within their limits.
// The impulse J that changes the point's velocity by dv solves K J = dv, K = invMass I - [r] invI [r].
// The second term is positive semi-definite, so m K = I + m [r]^T invI [r] (dimensionless: a heavy
// ship and a light crate give the same matrix for the same shape) has a determinant of at least 1;
// one below 1/2 or not finite comes only from rounding entries past a float's digits, and such an
// impulse is not taken.
bool NewtonAddBodyImpulse(const NewtonBody *body, const float *deltaVelocity, const float *point)
{
    Body *b = findBody(body);
    if (!b || !deltaVelocity || !point || !isDynamic(b))
        return false;
    btRigidBody *rb = b->rb;
    const btVector3 dv = vec3(deltaVelocity);
    const btVector3 r = vec3(point) - rb->getCenterOfMassPosition();
    if (!usable3(dv) || !(r.length() <= reachOf(b->world)))
        return false;
    const btScalar mass = 1 / rb->getInvMass();
    const btMatrix3x3 cross(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
    const btMatrix3x3 turning = cross * rb->getInvInertiaTensorWorld() * cross;
    btMatrix3x3 scaled = btMatrix3x3::getIdentity();
    for (int i = 0; i < 3; i++)
        scaled[i] -= turning[i] * mass;
    const btScalar determinant = scaled.determinant();
    if (!(determinant >= 0.5f) || !std::isfinite(determinant))
        return false;
    const btVector3 impulse = scaled.inverse() * (dv * mass);
    if (!usable3(impulse) || !speedAllowed(b, rb->getLinearVelocity() + impulse * rb->getInvMass()) ||
        !spinAllowed(b, rb->getAngularVelocity() + rb->getInvInertiaTensorWorld() * r.cross(impulse)))
        return false;
    rb->applyImpulse(impulse, r);
    b->named = false;
    return true;
}

int NewtonBodyGetSleepingState(const NewtonBody *body)
{
    const Body *b = findBody(body);
    if (!b)
        return -1;
    settleBoxes(b->world);
    return isDynamic(b) && isAwake(b) ? 0 : 1;
}
