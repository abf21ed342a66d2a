// The rigid-body kit on Bullet: handle tables, world, collisions, bodies, contacts and joints.
#include "platform/physics/physics_kit.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

static_assert(sizeof(btScalar) == sizeof(float), "the kit is built on single-precision Bullet");

/*
==============================================================================
Kit values (what the kit leaves to us)
==============================================================================
*/

static const float kDefaultStaticFriction = 0.9f;
static const float kDefaultKineticFriction = 0.5f;
static const float kDefaultElasticity = 0.3f;
static const float kStaticSlipSpeed = 0.05f;   // below this tangential speed a point grips
static const float kRollingFriction = 0.02f; // lets balls roll to a stop and steadies resting boxes
static const float kReportSlop = 0.01f;        // points farther apart are kept but not reported
static const float kDefaultDamping = 0.1f;
static const float kSleepLinear = 0.1f, kSleepAngular = 0.1f;
static const float kDefaultFrameRate = 50.0f;  // longest sub-step 0.02 s
static const int kMaxSubSteps = 8;
static const float kShortestStep = 1e-6f;
static const float kMaxMargin = 0.04f;
static const float kMinEdge = 0.001f;
static const int kSolverIterationsExact = 40, kSolverIterations = 20;

/*
==============================================================================
Records behind the handles
==============================================================================
*/

enum CollisionKind { kCollNull, kCollBox, kCollSphere, kCollEllipsoid, kCollCylinder, kCollCompound, kCollTree };

struct Body;
struct Joint;

struct NewtonCollision {
    NewtonWorld *world = nullptr;
    size_t worldIndex = 0;           // place in the world's collision list
    int refs = 1;
    CollisionKind kind = kCollNull;
    btTransform offset = btTransform::getIdentity();
    unsigned userId = 0;
    btCollisionShape *shape = nullptr;  // leaf shape; none for a compound
    btVector3 size{0, 0, 0};            // full edges, radii, or (radius, height, 0)
    std::vector<NewtonCollision *> parts;  // compound: counted references
    // triangle tree
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<int> attributes;
    btTriangleIndexVertexArray *meshArrays = nullptr;
    btTriangleInfoMap *edgeInfo = nullptr;  // smooths contact normals across shared edges
    NewtonTreeCollisionCallback faceCallback = nullptr;
};

// One leaf of a flattened collision with its place in the body frame.
struct Leaf {
    NewtonCollision *collision;
    btTransform place;
};

struct Body {
    NewtonWorld *world = nullptr;
    uintptr_t handle = 0;
    btRigidBody *rb = nullptr;
    NewtonCollision *collision = nullptr;
    btCompoundShape *wrapper = nullptr;          // when the leaves are not the body's own frame
    std::vector<NewtonCollision *> leaves;       // wrapper child index -> leaf, for collision ids
    btVector3 com{0, 0, 0};                      // centre of mass in the body frame
    bool comExplicit = false;
    float mass = 0, ixx = 0, iyy = 0, izz = 0;   // as given
    int group = 0;
    void *userData = nullptr;
    NewtonApplyForceAndTorque forceCallback = nullptr;
    NewtonSetTransform transformCallback = nullptr;
    NewtonBodyDestructor destructor = nullptr;
    bool autoFreeze = true;
    bool wasAwake = false;
    bool dying = false;
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    std::vector<Joint *> joints;
};

enum JointKind { kJointBall, kJointCone, kJointHinge, kJointSlider, kJointCorkscrew, kJointUniversal, kJointUpVector, kJointVehicle };

struct Vehicle;

struct Joint {
    NewtonWorld *world = nullptr;
    uintptr_t handle = 0;
    JointKind kind = kJointBall;
    Body *child = nullptr;
    Body *parent = nullptr;                // none: tied to the world
    btTypedConstraint *constraint = nullptr;  // none for a vehicle
    Vehicle *vehicle = nullptr;
    btVector3 pin{0, 1, 0};
    btVector3 pivotInChild{0, 0, 0};       // ball: pivot in the child's Bullet frame
};

// A pair of material groups: friction, elasticity and the contact callbacks.
struct MaterialPair {
    float staticFriction = kDefaultStaticFriction;
    float kineticFriction = kDefaultKineticFriction;
    float elasticity = kDefaultElasticity;
    void *userData = nullptr;
    NewtonContactBegin begin = nullptr;
    NewtonContactProcess process = nullptr;
    NewtonContactEnd end = nullptr;
    int id0 = 0;  // the group whose body is passed first
};

// The material and contact handles both point here; valid only inside the contact callbacks.
struct ContactContext {
    bool active = false;
    const MaterialPair *pair = nullptr;
    Body *body0 = nullptr, *body1 = nullptr;
    bool hasPoint = false;                        // inside a process callback
    const btPersistentManifold *manifold = nullptr;
    const btManifoldPoint *point = nullptr;        // none for a tyre's contact
    const Body *tyreChassis = nullptr;             // a tyre's contact: the chassis side ...
    unsigned tyreId = 0;                           // ... reports the tyre's collision id
    btVector3 position{0, 0, 0}, normal{0, 0, 0};
};

struct KitDispatcher : btCollisionDispatcher {
    NewtonWorld *world;
    KitDispatcher(btCollisionConfiguration *config, NewtonWorld *w) : btCollisionDispatcher(config), world(w) {}
};

struct NewtonWorld {
    btDefaultCollisionConfiguration config;
    KitDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamics;
    btEmptyShape emptyShape;  // for bodies whose collision has no leaves

    int groupCount = 1;
    std::vector<MaterialPair> pairs{MaterialPair()};  // groupCount x groupCount, symmetric
    std::vector<Body *> bodies;                        // creation order
    std::vector<Joint *> joints;
    std::vector<Joint *> vehicles;
    std::vector<NewtonCollision *> collisions;
    btVector3 boxMin{-1e30f, -1e30f, -1e30f}, boxMax{1e30f, 1e30f, 1e30f};
    float maxSubStep = 1.0f / kDefaultFrameRate;
    int frictionModel = 0;
    bool inUpdate = false;
    ContactContext contact;
    btManifoldArray manifolds;  // scratch of the near callback

    NewtonWorld()
        : dispatcher(&config, this), dynamics(&dispatcher, &broadphase, &solver, &config)
    {
    }
};

/*
==============================================================================
Generation-checked handle tables

A body or joint handle encodes (slot + 1) in its low 32 bits and the slot's generation in its
high 32 bits. Destroying a record bumps the generation, so an old handle names nothing, even
after its world is gone. The tables are shared by every world.
==============================================================================
*/

template <class Record>
struct SlotTable {
    std::vector<Record *> records;
    std::vector<uint32_t> generations;
    std::vector<uint32_t> freeSlots;

    uintptr_t add(Record *r)
    {
        uint32_t slot;
        if (!freeSlots.empty()) {
            slot = freeSlots.back();
            freeSlots.pop_back();
        } else {
            slot = (uint32_t)records.size();
            records.push_back(nullptr);
            generations.push_back(1);
        }
        records[slot] = r;
        return ((uintptr_t)generations[slot] << 32) | (uintptr_t)(slot + 1);
    }

    Record *find(const void *handle) const
    {
        const uintptr_t h = (uintptr_t)handle;
        const uint64_t low = h & 0xffffffffu;
        if (low == 0 || low > records.size())
            return nullptr;
        const uint32_t slot = (uint32_t)(low - 1);
        if (generations[slot] != (uint32_t)(h >> 32))
            return nullptr;
        return records[slot];
    }

    void remove(uintptr_t handle)
    {
        const uint32_t slot = (uint32_t)((handle & 0xffffffffu) - 1);
        records[slot] = nullptr;
        generations[slot]++;
        freeSlots.push_back(slot);
    }
};

static SlotTable<Body> gBodySlots;
static SlotTable<Joint> gJointSlots;

static Body *findBody(const NewtonBody *handle) { return gBodySlots.find(handle); }
static Joint *findJoint(const NewtonJoint *handle) { return gJointSlots.find(handle); }
static const NewtonBody *bodyHandle(const Body *b) { return reinterpret_cast<const NewtonBody *>(b->handle); }
static Body *bodyOf(const btCollisionObject *o) { return static_cast<Body *>(o->getUserPointer()); }

/*
==============================================================================
Small vector and matrix helpers
==============================================================================
*/

static btVector3 vec3(const float *v) { return btVector3(v[0], v[1], v[2]); }

static void put3(const btVector3 &v, float *out)
{
    out[0] = v.x();
    out[1] = v.y();
    out[2] = v.z();
}

static bool finite3(const btVector3 &v) { return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z()); }

// A kit matrix as a rigid transform: the columns made orthonormal (x first, then y, z = x cross y),
// so scale and shear do not reach Bullet. False for non-finite input.
static bool transformFromMatrix(const float *m, btTransform &out)
{
    for (int i = 0; i < 16; i++)
        if (!std::isfinite(m[i]))
            return false;
    btVector3 x(m[0], m[1], m[2]), y(m[4], m[5], m[6]);
    x = x.length2() > SIMD_EPSILON ? x.normalized() : btVector3(1, 0, 0);
    y -= x * x.dot(y);
    if (y.length2() > SIMD_EPSILON) {
        y.normalize();
    } else {
        btVector3 unused;
        btPlaneSpace1(x, y, unused);
    }
    const btVector3 z = x.cross(y);
    out.setBasis(btMatrix3x3(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()));
    out.setOrigin(btVector3(m[12], m[13], m[14]));
    return true;
}

static btTransform offsetFrom(const float *m)
{
    btTransform t = btTransform::getIdentity();
    if (m)
        transformFromMatrix(m, t);
    return t;
}

// A frame whose x axis is the unit pin, placed at the pivot.
static btTransform pinFrame(const btVector3 &pivot, const btVector3 &pin)
{
    btVector3 y, z;
    btPlaneSpace1(pin, y, z);
    btTransform f;
    f.setBasis(btMatrix3x3(pin.x(), y.x(), z.x(), pin.y(), y.y(), z.y(), pin.z(), y.z(), z.z()));
    f.setOrigin(pivot);
    return f;
}

static bool isIdentity(const btTransform &t)
{
    const btMatrix3x3 &b = t.getBasis();
    for (int r = 0; r < 3; r++)
        for (int c = 0; c < 3; c++)
            if (std::fabs(b[r][c] - (r == c ? 1.0f : 0.0f)) > 1e-6f)
                return false;
    return t.getOrigin().length2() < 1e-12f;
}

// Margin inside the outer size: small shapes keep a quarter of their smallest half size.
static btScalar marginFor(btScalar smallestHalf) { return std::min(kMaxMargin, 0.25f * smallestHalf); }

/*
==============================================================================
Ellipsoid: Bullet has none. Its support point in direction d is R^2 d / |R d| for the core
radii R (the outer radii less the margin).
==============================================================================
*/

class EllipsoidShape : public btConvexInternalShape {
public:
    explicit EllipsoidShape(const btVector3 &radii) : m_radii(radii)
    {
        m_shapeType = CUSTOM_CONVEX_SHAPE_TYPE;
        setMargin(marginFor(radii[radii.minAxis()]));
    }

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3 &d) const override
    {
        const btVector3 core = m_radii - btVector3(getMargin(), getMargin(), getMargin());
        const btVector3 rd = core * d;
        const btScalar len = rd.length();
        if (len < SIMD_EPSILON)
            return btVector3(core.x(), 0, 0);
        return core * core * d / len;
    }

    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3 *dirs, btVector3 *out, int n) const override
    {
        for (int i = 0; i < n; i++)
            out[i] = localGetSupportingVertexWithoutMargin(dirs[i]);
    }

    void getAabb(const btTransform &t, btVector3 &aabbMin, btVector3 &aabbMax) const override
    {
        btTransformAabb(m_radii, 0, t, aabbMin, aabbMax);
    }

    void calculateLocalInertia(btScalar mass, btVector3 &inertia) const override
    {
        const btVector3 r2 = m_radii * m_radii;
        inertia = btVector3(r2.y() + r2.z(), r2.x() + r2.z(), r2.x() + r2.y()) * (mass / 5);
    }

    const char *getName() const override { return "Ellipsoid"; }

private:
    btVector3 m_radii;  // outer radii
};

/*
==============================================================================
World
==============================================================================
*/

static void kitNearCallback(btBroadphasePair &pair, btCollisionDispatcher &dispatcher, const btDispatcherInfo &info);
static void destroyBody(Body *b);
static void destroyJoint(Joint *j);
static void deleteVehicle(Joint *j);
static void driveVehicles(NewtonWorld *w, btScalar h);
static void refreshWheels(NewtonWorld *w);
static void releaseCollision(NewtonCollision *c);
static void freeShape(NewtonCollision *c);

// A contact with a level triangle near an edge it shares with a neighbour gets the triangle's
// own normal, so bodies do not trip over the seams between flat triangles.
static bool adjustEdgeContact(btManifoldPoint &cp, const btCollisionObjectWrapper *w0, int part0, int index0,
                              const btCollisionObjectWrapper *w1, int part1, int index1)
{
    if (w0->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w0, w1, part0, index0);
    else if (w1->getCollisionShape()->getShapeType() == TRIANGLE_SHAPE_PROXYTYPE)
        btAdjustInternalEdgeContacts(cp, w1, w0, part1, index1);
    return true;
}

NewtonWorld *NewtonCreate(NewtonAllocMemory, NewtonFreeMemory)
{
    NewtonWorld *w = new NewtonWorld();
    // A resting face gets its whole contact patch in one step instead of one point per step.
    w->config.setConvexConvexMultipointIterations();
    w->dispatcher.setNearCallback(kitNearCallback);
    gContactAddedCallback = adjustEdgeContact;
    w->dynamics.setGravity(btVector3(0, 0, 0));
    w->dynamics.getSolverInfo().m_numIterations = kSolverIterations;
    return w;
}

void NewtonDestroy(NewtonWorld *w)
{
    if (!w || w->inUpdate)
        return;
    while (!w->joints.empty())
        destroyJoint(w->joints.back());
    NewtonDestroyAllBodies(w);
    // Every collision record goes, whatever its count: the world owns them.
    for (NewtonCollision *c : w->collisions) {
        freeShape(c);
        delete c;
    }
    w->collisions.clear();
    delete w;
}

void NewtonSetWorldSize(NewtonWorld *w, const float *minPoint, const float *maxPoint)
{
    if (!w || !minPoint || !maxPoint)
        return;
    w->boxMin = vec3(minPoint);
    w->boxMax = vec3(maxPoint);
}

void NewtonSetSolverModel(NewtonWorld *w, int model)
{
    if (w)
        w->dynamics.getSolverInfo().m_numIterations = model == 0 ? kSolverIterationsExact : kSolverIterations;
}

// Both friction models use the static/kinetic switch of the contact callback.
void NewtonSetFrictionModel(NewtonWorld *w, int model)
{
    if (w)
        w->frictionModel = model;
}

void NewtonSetMinimumFrameRate(NewtonWorld *w, float frameRate)
{
    if (!w || !std::isfinite(frameRate))
        return;
    w->maxSubStep = 1.0f / std::min(1000.0f, std::max(10.0f, frameRate));
}

void NewtonDestroyAllBodies(NewtonWorld *w)
{
    if (!w || w->inUpdate)
        return;
    while (!w->bodies.empty())
        destroyBody(w->bodies.back());
}

int NewtonWorldGetBodyCount(const NewtonWorld *w) { return w ? (int)w->bodies.size() : 0; }

/*
==============================================================================
Material groups
==============================================================================
*/

static MaterialPair *pairEntry(NewtonWorld *w, int id0, int id1)
{
    if (id0 < 0 || id1 < 0 || id0 >= w->groupCount || id1 >= w->groupCount)
        return nullptr;
    return &w->pairs[(size_t)id0 * w->groupCount + id1];
}

int NewtonMaterialGetDefaultGroupID(NewtonWorld *) { return 0; }

int NewtonMaterialCreateGroupID(NewtonWorld *w)
{
    if (!w)
        return -1;
    const int n = w->groupCount + 1;
    std::vector<MaterialPair> grown((size_t)n * n);
    for (int a = 0; a < w->groupCount; a++)
        for (int b = 0; b < w->groupCount; b++)
            grown[(size_t)a * n + b] = w->pairs[(size_t)a * w->groupCount + b];
    w->pairs.swap(grown);
    w->groupCount = n;
    return n - 1;
}

// Back to the default group alone; bodies keep their ids.
void NewtonMaterialDestroyAllGroupID(NewtonWorld *w)
{
    if (!w)
        return;
    w->groupCount = 1;
    w->pairs.assign(1, MaterialPair());
}

void NewtonMaterialSetDefaultFriction(NewtonWorld *w, int id0, int id1, float staticFriction, float kineticFriction)
{
    if (!w || !pairEntry(w, id0, id1))
        return;
    for (MaterialPair *p : {pairEntry(w, id0, id1), pairEntry(w, id1, id0)}) {
        p->staticFriction = staticFriction;
        p->kineticFriction = kineticFriction;
    }
}

void NewtonMaterialSetCollisionCallback(NewtonWorld *w, int id0, int id1, void *userData, NewtonContactBegin begin,
                                        NewtonContactProcess process, NewtonContactEnd end)
{
    if (!w || !pairEntry(w, id0, id1))
        return;
    for (MaterialPair *p : {pairEntry(w, id0, id1), pairEntry(w, id1, id0)}) {
        p->userData = userData;
        p->begin = begin;
        p->process = process;
        p->end = end;
        p->id0 = id0;
    }
}

void NewtonBodySetMaterialGroupID(const NewtonBody *body, int id)
{
    if (Body *b = findBody(body))
        b->group = id;
}

int NewtonBodyGetMaterialGroupID(const NewtonBody *body)
{
    const Body *b = findBody(body);
    return b ? b->group : -1;
}

/*
==============================================================================
Contacts: Bullet calls the near callback once per overlapping pair and sub-step. The pair's
begin filter runs before the narrow phase, then process once per reported point, then end, so
one pair's callbacks never interleave with another's. A begin of 0 clears the pair's manifolds
for this sub-step; a process of 0 removes its point.
==============================================================================
*/

static const NewtonMaterial *materialHandle(NewtonWorld *w) { return reinterpret_cast<const NewtonMaterial *>(&w->contact); }
static const ContactContext *contextOf(const NewtonMaterial *m) { return reinterpret_cast<const ContactContext *>(m); }

static const MaterialPair kNoCallbacks;

static const MaterialPair &pairOf(NewtonWorld *w, const Body *a, const Body *b)
{
    const MaterialPair *p = pairEntry(w, a->group, b->group);
    return p ? *p : kNoCallbacks;
}

// The collision id of one side of a manifold point: the touching leaf's user id.
static unsigned leafIdAt(const Body *b, int childIndex)
{
    if (b->leaves.empty())
        return 0;
    if (!b->wrapper)
        return b->leaves[0]->userId;
    if (childIndex < 0 || childIndex >= (int)b->leaves.size())
        return 0;
    return b->leaves[childIndex]->userId;
}

static void setPointMaterial(const MaterialPair &p, btPersistentManifold *m, btManifoldPoint &pt)
{
    const btRigidBody *a = btRigidBody::upcast(m->getBody0());
    const btRigidBody *b = btRigidBody::upcast(m->getBody1());
    const btVector3 va = a->getVelocityInLocalPoint(pt.getPositionWorldOnA() - a->getCenterOfMassPosition());
    const btVector3 vb = b->getVelocityInLocalPoint(pt.getPositionWorldOnB() - b->getCenterOfMassPosition());
    const btVector3 rel = va - vb;
    const btVector3 &n = pt.m_normalWorldOnB;
    const btScalar slip = (rel - n * rel.dot(n)).length();
    pt.m_combinedFriction = slip < kStaticSlipSpeed ? p.staticFriction : p.kineticFriction;
    pt.m_combinedRestitution = p.elasticity;
    pt.m_combinedRollingFriction = kRollingFriction;
}

// Starts the callbacks of a pair: the bodies ordered so that the first is of the group named
// first when the pair was registered.
static ContactContext &enterPair(NewtonWorld *w, Body *a, Body *b)
{
    const MaterialPair &p = pairOf(w, a, b);
    if (a->group != p.id0)
        std::swap(a, b);
    ContactContext &ctx = w->contact;
    ctx = ContactContext();
    ctx.active = true;
    ctx.pair = &p;
    ctx.body0 = a;
    ctx.body1 = b;
    return ctx;
}

static void collectManifolds(NewtonWorld *w, btBroadphasePair &pair)
{
    w->manifolds.resize(0);
    if (pair.m_algorithm)
        pair.m_algorithm->getAllContactManifolds(w->manifolds);
}

static void kitNearCallback(btBroadphasePair &pair, btCollisionDispatcher &dispatcher, const btDispatcherInfo &info)
{
    NewtonWorld *w = static_cast<KitDispatcher &>(dispatcher).world;
    const btCollisionObject *oa = static_cast<btCollisionObject *>(pair.m_pProxy0->m_clientObject);
    const btCollisionObject *ob = static_cast<btCollisionObject *>(pair.m_pProxy1->m_clientObject);
    if (!dispatcher.needsCollision(oa, ob))
        return;
    ContactContext &ctx = enterPair(w, bodyOf(oa), bodyOf(ob));
    const MaterialPair &p = *ctx.pair;
    Body *a = ctx.body0, *b = ctx.body1;
    const NewtonMaterial *material = materialHandle(w);

    if (p.begin && p.begin(material, bodyHandle(a), bodyHandle(b)) == 0) {
        collectManifolds(w, pair);
        for (int i = 0; i < w->manifolds.size(); i++)
            w->manifolds[i]->clearManifold();
        ctx.active = false;
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    collectManifolds(w, pair);
    for (int i = 0; i < w->manifolds.size(); i++) {
        btPersistentManifold *m = w->manifolds[i];
        const bool flipped = bodyOf(m->getBody0()) != a;
        for (int k = m->getNumContacts() - 1; k >= 0; k--) {
            btManifoldPoint &pt = m->getContactPoint(k);
            setPointMaterial(p, m, pt);
            if (!p.process || pt.getDistance() > kReportSlop)
                continue;
            ctx.hasPoint = true;
            ctx.manifold = m;
            ctx.point = &pt;
            ctx.position = (pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f;
            ctx.normal = flipped ? -pt.m_normalWorldOnB : pt.m_normalWorldOnB;
            if (p.process(material, reinterpret_cast<const NewtonContact *>(&ctx)) == 0)
                m->removeContactPoint(k);
            ctx.hasPoint = false;
            ctx.manifold = nullptr;
            ctx.point = nullptr;
        }
    }
    if (p.end)
        p.end(material);
    ctx.active = false;
}

void NewtonMaterialGetContactPositionAndNormal(const NewtonMaterial *material, float *position, float *normal)
{
    const ContactContext *ctx = contextOf(material);
    if (!ctx || !ctx->active || !ctx->hasPoint) {
        assert(!"contact position asked outside a process callback");
        return;
    }
    if (position)
        put3(ctx->position, position);
    if (normal)
        put3(ctx->normal, normal);
}

unsigned NewtonMaterialGetBodyCollisionID(const NewtonMaterial *material, const NewtonBody *body)
{
    const ContactContext *ctx = contextOf(material);
    const Body *b = findBody(body);
    if (!ctx || !ctx->active || !b)
        return 0;
    if (b == ctx->tyreChassis)
        return ctx->tyreId;
    if (!ctx->point)
        return leafIdAt(b, -1);
    if (b == bodyOf(ctx->manifold->getBody0()))
        return leafIdAt(b, ctx->point->m_index0);
    if (b == bodyOf(ctx->manifold->getBody1()))
        return leafIdAt(b, ctx->point->m_index1);
    return 0;
}

/*
==============================================================================
Collisions
==============================================================================
*/

static void freeShape(NewtonCollision *c)
{
    delete c->shape;
    delete c->meshArrays;
    delete c->edgeInfo;
    c->shape = nullptr;
    c->meshArrays = nullptr;
    c->edgeInfo = nullptr;
}

static NewtonCollision *newCollision(NewtonWorld *w, CollisionKind kind, const float *offset)
{
    NewtonCollision *c = new NewtonCollision();
    c->world = w;
    c->kind = kind;
    c->offset = offsetFrom(offset);
    c->worldIndex = w->collisions.size();
    w->collisions.push_back(c);
    return c;
}

static bool convexKind(CollisionKind k) { return k == kCollBox || k == kCollSphere || k == kCollEllipsoid || k == kCollCylinder; }

NewtonCollision *NewtonCreateNull(NewtonWorld *w)
{
    if (!w)
        return nullptr;
    NewtonCollision *c = newCollision(w, kCollNull, nullptr);
    c->shape = new btEmptyShape();
    return c;
}

static btScalar edge(float e) { return std::isfinite(e) ? std::max(kMinEdge, std::fabs(e)) : kMinEdge; }

NewtonCollision *NewtonCreateBox(NewtonWorld *w, float dx, float dy, float dz, const float *offset)
{
    if (!w)
        return nullptr;
    NewtonCollision *c = newCollision(w, kCollBox, offset);
    c->size = btVector3(edge(dx), edge(dy), edge(dz));
    btBoxShape *box = new btBoxShape(c->size * 0.5f);
    box->setMargin(marginFor(0.5f * c->size[c->size.minAxis()]));
    c->shape = box;
    return c;
}

NewtonCollision *NewtonCreateSphere(NewtonWorld *w, float rx, float ry, float rz, const float *offset)
{
    if (!w)
        return nullptr;
    const btVector3 r(edge(rx), edge(ry), edge(rz));
    const bool round = r.x() == r.y() && r.y() == r.z();
    NewtonCollision *c = newCollision(w, round ? kCollSphere : kCollEllipsoid, offset);
    c->size = r;
    if (round)
        c->shape = new btSphereShape(r.x());
    else
        c->shape = new EllipsoidShape(r);
    return c;
}

NewtonCollision *NewtonCreateCylinder(NewtonWorld *w, float radius, float height, const float *offset)
{
    if (!w)
        return nullptr;
    NewtonCollision *c = newCollision(w, kCollCylinder, offset);
    c->size = btVector3(edge(radius), edge(height), 0);
    btCylinderShapeX *cyl = new btCylinderShapeX(btVector3(0.5f * c->size.y(), c->size.x(), c->size.x()));
    cyl->setMargin(marginFor(std::min(c->size.x(), 0.5f * c->size.y())));
    c->shape = cyl;
    return c;
}

NewtonCollision *NewtonCreateCompoundCollision(NewtonWorld *w, int count, NewtonCollision *const *parts)
{
    if (!w)
        return nullptr;
    NewtonCollision *c = newCollision(w, kCollCompound, nullptr);
    for (int i = 0; parts && i < count; i++) {
        NewtonCollision *part = parts[i];
        if (!part || !(convexKind(part->kind) || part->kind == kCollCompound))
            continue;
        part->refs++;
        c->parts.push_back(part);
    }
    return c;
}

void NewtonConvexCollisionSetUserID(NewtonCollision *c, unsigned id)
{
    if (c)
        c->userId = id;
}

static btScalar volumeOf(const NewtonCollision *c)
{
    const btVector3 &s = c->size;
    switch (c->kind) {
    case kCollBox: return s.x() * s.y() * s.z();
    case kCollSphere:
    case kCollEllipsoid: return btScalar(4.0 / 3.0 * SIMD_PI) * s.x() * s.y() * s.z();
    case kCollCylinder: return SIMD_PI * s.x() * s.x() * s.y();
    default: return 0;
    }
}

// Inertia per unit mass about the shape's own axes.
static btVector3 unitInertia(const NewtonCollision *c)
{
    const btVector3 s2 = c->size * c->size;
    switch (c->kind) {
    case kCollBox: return btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) / 12;
    case kCollSphere:
    case kCollEllipsoid: return btVector3(s2.y() + s2.z(), s2.x() + s2.z(), s2.x() + s2.y()) / 5;
    case kCollCylinder: return btVector3(s2.x() / 2, (3 * s2.x() + s2.y()) / 12, (3 * s2.x() + s2.y()) / 12);
    default: return btVector3(0, 0, 0);
    }
}

static void flattenLeaves(NewtonCollision *c, const btTransform &place, std::vector<Leaf> &out)
{
    if (c->kind == kCollCompound) {
        for (NewtonCollision *part : c->parts)
            flattenLeaves(part, place, out);
    } else if (c->kind != kCollNull) {
        out.push_back(Leaf{c, place * c->offset});
    }
}

void NewtonConvexCollisionCalculateInertialMatrix(const NewtonCollision *c, float *inertia, float *origin)
{
    if (!c)
        return;
    std::vector<Leaf> leaves;
    if (c->kind != kCollTree)
        flattenLeaves(const_cast<NewtonCollision *>(c), btTransform::getIdentity(), leaves);
    btScalar volume = 0;
    btVector3 centre(0, 0, 0);
    for (const Leaf &l : leaves) {
        volume += volumeOf(l.collision);
        centre += l.place.getOrigin() * volumeOf(l.collision);
    }
    btVector3 total(0, 0, 0);
    if (volume > 0) {
        centre /= volume;
        for (const Leaf &l : leaves) {
            const btScalar share = volumeOf(l.collision) / volume;
            const btMatrix3x3 &r = l.place.getBasis();
            const btVector3 own = unitInertia(l.collision);
            const btVector3 d = l.place.getOrigin() - centre;
            for (int i = 0; i < 3; i++) {
                const btScalar turned = r[i][0] * r[i][0] * own.x() + r[i][1] * r[i][1] * own.y() + r[i][2] * r[i][2] * own.z();
                total[i] += share * (turned + d.length2() - d[i] * d[i]);
            }
        }
    }
    if (inertia)
        put3(total, inertia);
    if (origin)
        put3(centre, origin);
}

NewtonCollision *NewtonCreateTreeCollision(NewtonWorld *w, NewtonTreeCollisionCallback callback)
{
    if (!w)
        return nullptr;
    NewtonCollision *c = newCollision(w, kCollTree, nullptr);
    c->faceCallback = callback;
    c->shape = new btEmptyShape();
    return c;
}

// A tree that a body holds keeps its shape: rebuilding it under the body is refused.
static bool treeEditable(const NewtonCollision *c) { return c && c->kind == kCollTree && c->refs == 1; }

void NewtonTreeCollisionBeginBuild(NewtonCollision *c)
{
    if (!treeEditable(c))
        return;
    c->vertices.clear();
    c->indices.clear();
    c->attributes.clear();
}

// Faces of more than three corners are split into a fan; faces without area are skipped.
void NewtonTreeCollisionAddFace(NewtonCollision *c, int vertexCount, const float *vertices, int strideInBytes, int faceAttribute)
{
    if (!treeEditable(c) || !vertices || vertexCount < 3 || strideInBytes < (int)(3 * sizeof(float)))
        return;
    auto corner = [&](int i) {
        const float *p = reinterpret_cast<const float *>(reinterpret_cast<const char *>(vertices) + (size_t)i * strideInBytes);
        return btVector3(p[0], p[1], p[2]);
    };
    for (int i = 1; i + 1 < vertexCount; i++) {
        const btVector3 a = corner(0), b = corner(i), d = corner(i + 1);
        if (!finite3(a) || !finite3(b) || !finite3(d) || (b - a).cross(d - a).length2() <= 1e-12f)
            continue;
        for (const btVector3 &p : {a, b, d}) {
            c->indices.push_back((int)(c->vertices.size() / 3));
            c->vertices.insert(c->vertices.end(), {p.x(), p.y(), p.z()});
        }
        c->attributes.push_back(faceAttribute);
    }
}

void NewtonTreeCollisionEndBuild(NewtonCollision *c, int)
{
    if (!treeEditable(c))
        return;
    freeShape(c);
    if (c->indices.empty()) {
        c->shape = new btEmptyShape();
        return;
    }
    c->meshArrays = new btTriangleIndexVertexArray((int)(c->indices.size() / 3), c->indices.data(), 3 * sizeof(int),
                                                   (int)(c->vertices.size() / 3), c->vertices.data(), 3 * sizeof(float));
    btBvhTriangleMeshShape *mesh = new btBvhTriangleMeshShape(c->meshArrays, true, true);
    c->edgeInfo = new btTriangleInfoMap();
    btGenerateInternalEdgeInfo(mesh, c->edgeInfo);
    c->shape = mesh;
}

static void releaseCollision(NewtonCollision *c)
{
    if (--c->refs > 0)
        return;
    NewtonWorld *w = c->world;
    for (NewtonCollision *part : c->parts)
        releaseCollision(part);
    NewtonCollision *last = w->collisions.back();
    last->worldIndex = c->worldIndex;
    w->collisions[c->worldIndex] = last;
    w->collisions.pop_back();
    freeShape(c);
    delete c;
}

void NewtonReleaseCollision(NewtonWorld *, NewtonCollision *c)
{
    if (c && c->refs > 0)
        releaseCollision(c);
}

// Bullet's GJK measures the margin-less cores: the margins are taken off the distance and the
// witness points are moved out to the surfaces.
int NewtonCollisionClosestPoint(NewtonWorld *, const NewtonCollision *a, const float *matrixA, const NewtonCollision *b,
                                const float *matrixB, float *contactA, float *contactB, float *normalAB)
{
    if (!a || !b || !matrixA || !matrixB || a->kind == kCollTree || b->kind == kCollTree)
        return 0;
    btTransform ta, tb;
    if (!transformFromMatrix(matrixA, ta) || !transformFromMatrix(matrixB, tb))
        return 0;
    std::vector<Leaf> la, lb;
    flattenLeaves(const_cast<NewtonCollision *>(a), ta, la);
    flattenLeaves(const_cast<NewtonCollision *>(b), tb, lb);
    if (la.empty() || lb.empty())
        return 0;
    btScalar best = std::numeric_limits<btScalar>::max();
    btVector3 bestA, bestB, bestN;
    for (const Leaf &x : la) {
        for (const Leaf &y : lb) {
            const btConvexShape *sx = static_cast<const btConvexShape *>(x.collision->shape);
            const btConvexShape *sy = static_cast<const btConvexShape *>(y.collision->shape);
            btGjkEpaSolver2::sResults r;
            const btVector3 guess = y.place.getOrigin() - x.place.getOrigin();
            if (!btGjkEpaSolver2::Distance(sx, x.place, sy, y.place, guess, r))
                return 0;
            const btVector3 gap = r.witnesses[1] - r.witnesses[0];
            const btScalar core = gap.length();
            const btScalar d = core - sx->getMargin() - sy->getMargin();
            if (d <= 0 || core < SIMD_EPSILON)
                return 0;
            if (d < best) {
                best = d;
                bestN = gap / core;
                bestA = r.witnesses[0] + bestN * sx->getMargin();
                bestB = r.witnesses[1] - bestN * sy->getMargin();
            }
        }
    }
    if (contactA)
        put3(bestA, contactA);
    if (contactB)
        put3(bestB, contactB);
    if (normalAB)
        put3(bestN, normalAB);
    return 1;
}

/*
==============================================================================
Bodies

Bullet simulates a body in its centre-of-mass frame: its transform is M T(c), with M the body
matrix the engine sees and c the centre of mass in the body frame. The leaves sit at T(-c) O;
when that is the identity for a single leaf the leaf shape is used directly, otherwise the body
gets its own compound wrapper (child index -> leaf, for collision ids).
==============================================================================
*/

static bool isDynamic(const Body *b) { return !b->rb->isStaticOrKinematicObject(); }

static bool isAwake(const Body *b)
{
    const int s = b->rb->getActivationState();
    return s == ACTIVE_TAG || s == WANTS_DEACTIVATION || s == DISABLE_DEACTIVATION;
}

static bool hasTree(const Body *b)
{
    for (const NewtonCollision *l : b->leaves)
        if (l->kind == kCollTree)
            return true;
    return false;
}

static void addToWorld(Body *b)
{
    const bool fixed = b->rb->isStaticObject();
    const int group = fixed ? btBroadphaseProxy::StaticFilter : btBroadphaseProxy::DefaultFilter;
    int mask = fixed ? btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter : btBroadphaseProxy::AllFilter;
    if (b->leaves.empty())
        mask = 0;  // the null collision meets nothing
    b->world->dynamics.addRigidBody(b->rb, group, mask);
}

static void wake(Body *b)
{
    b->rb->forceActivationState(b->autoFreeze ? ACTIVE_TAG : DISABLE_DEACTIVATION);
    b->rb->setDeactivationTime(0);
}

static btTransform bodyMatrix(const Body *b)
{
    return b->rb->getWorldTransform() * btTransform(btMatrix3x3::getIdentity(), -b->com);
}

static void placeBody(Body *b, const btTransform &m)
{
    b->rb->setCenterOfMassTransform(m * btTransform(btMatrix3x3::getIdentity(), b->com));
    if (b->rb->getBroadphaseHandle())
        b->world->dynamics.updateSingleAabb(b->rb);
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
}

NewtonBody *NewtonCreateBody(NewtonWorld *w, NewtonCollision *c)
{
    if (!w || !c || w->inUpdate)
        return nullptr;
    Body *b = new Body();
    b->world = w;
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, &w->emptyShape, btVector3(0, 0, 0));
    info.m_linearDamping = kDefaultDamping;
    info.m_angularDamping = kDefaultDamping;
    info.m_linearSleepingThreshold = kSleepLinear;
    info.m_angularSleepingThreshold = kSleepAngular;
    b->rb = new btRigidBody(info);
    b->rb->setUserPointer(b);
    c->refs++;
    b->collision = c;
    buildBodyShape(b, nullptr);
    addToWorld(b);
    b->handle = gBodySlots.add(b);
    w->bodies.push_back(b);
    return reinterpret_cast<NewtonBody *>(b->handle);
}

static void destroyBody(Body *b)
{
    if (b->dying)
        return;
    b->dying = true;
    NewtonWorld *w = b->world;
    if (b->destructor)
        b->destructor(bodyHandle(b));
    while (!b->joints.empty())
        destroyJoint(b->joints.back());
    w->dynamics.removeRigidBody(b->rb);
    delete b->rb;
    delete b->wrapper;
    releaseCollision(b->collision);
    w->bodies.erase(std::find(w->bodies.begin(), w->bodies.end(), b));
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

void NewtonBodySetMatrix(const NewtonBody *body, const float *matrix)
{
    Body *b = findBody(body);
    btTransform m;
    if (b && matrix && transformFromMatrix(matrix, m))
        placeBody(b, m);
}

void NewtonBodyGetMatrix(const NewtonBody *body, float *matrix)
{
    const Body *b = findBody(body);
    if (b && matrix)
        bodyMatrix(b).getOpenGLMatrix(matrix);
}

static btScalar inverseOrInfinite(float inertia) { return std::isfinite(inertia) && inertia > 0 ? inertia : 0; }

void NewtonBodySetMassMatrix(const NewtonBody *body, float mass, float ixx, float iyy, float izz)
{
    Body *b = findBody(body);
    if (!b || b->world->inUpdate)
        return;
    b->mass = mass;
    b->ixx = ixx;
    b->iyy = iyy;
    b->izz = izz;
    const bool dynamic = std::isfinite(mass) && mass > 0 && !hasTree(b);
    const bool wasDynamic = isDynamic(b);
    if (dynamic != wasDynamic)
        b->world->dynamics.removeRigidBody(b->rb);
    if (dynamic)
        b->rb->setMassProps(mass, btVector3(inverseOrInfinite(ixx), inverseOrInfinite(iyy), inverseOrInfinite(izz)));
    else
        b->rb->setMassProps(0, btVector3(0, 0, 0));
    b->rb->updateInertiaTensor();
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

void NewtonBodySetCollision(const NewtonBody *body, NewtonCollision *c)
{
    Body *b = findBody(body);
    if (!b || !c || c == b->collision || b->world->inUpdate)
        return;
    c->refs++;
    NewtonCollision *old = b->collision;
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

void NewtonBodySetVelocity(const NewtonBody *body, const float *v)
{
    Body *b = findBody(body);
    if (b && v && finite3(vec3(v)))
        b->rb->setLinearVelocity(vec3(v));
}

void NewtonBodyGetVelocity(const NewtonBody *body, float *v)
{
    const Body *b = findBody(body);
    if (b && v)
        put3(b->rb->getLinearVelocity(), v);
}

void NewtonBodySetOmega(const NewtonBody *body, const float *w)
{
    Body *b = findBody(body);
    if (b && w && finite3(vec3(w)))
        b->rb->setAngularVelocity(vec3(w));
}

void NewtonBodyGetOmega(const NewtonBody *body, float *w)
{
    const Body *b = findBody(body);
    if (b && w)
        put3(b->rb->getAngularVelocity(), w);
}

void NewtonBodySetCentreOfMass(const NewtonBody *body, const float *com)
{
    Body *b = findBody(body);
    if (!b || !com || !finite3(vec3(com)) || b->world->inUpdate)
        return;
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
    b->autoFreeze = state != 0;
    if (!isDynamic(b) || !isAwake(b))
        return;
    b->rb->forceActivationState(b->autoFreeze ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

void NewtonWorldFreezeBody(NewtonWorld *, const NewtonBody *body)
{
    Body *b = findBody(body);
    if (b && isDynamic(b))
        b->rb->forceActivationState(ISLAND_SLEEPING);
}

void NewtonWorldUnfreezeBody(NewtonWorld *, const NewtonBody *body)
{
    Body *b = findBody(body);
    if (b && isDynamic(b))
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

void NewtonBodySetDestructorCallback(const NewtonBody *body, NewtonBodyDestructor callback)
{
    if (Body *b = findBody(body))
        b->destructor = callback;
}

void NewtonBodySetForce(const NewtonBody *body, const float *force)
{
    Body *b = findBody(body);
    if (b && force && finite3(vec3(force)))
        b->force = vec3(force);
}

void NewtonBodySetTorque(const NewtonBody *body, const float *torque)
{
    Body *b = findBody(body);
    if (b && torque && finite3(vec3(torque)))
        b->torque = vec3(torque);
}

// The impulse J that changes the velocity of the given point by deltaVelocity:
// K J = dv with K = (1/m) 1 - [r]x I^-1 [r]x, r from the centre of mass to the point.
void NewtonAddBodyImpulse(const NewtonBody *body, const float *deltaVelocity, const float *point)
{
    Body *b = findBody(body);
    if (!b || !deltaVelocity || !point || !isDynamic(b))
        return;
    const btVector3 dv = vec3(deltaVelocity);
    const btVector3 r = vec3(point) - b->rb->getCenterOfMassPosition();
    if (!finite3(dv) || !finite3(r))
        return;
    const btMatrix3x3 cross(0, -r.z(), r.y(), r.z(), 0, -r.x(), -r.y(), r.x(), 0);
    btMatrix3x3 k = cross * b->rb->getInvInertiaTensorWorld() * cross;
    k = btMatrix3x3(b->rb->getInvMass(), 0, 0, 0, b->rb->getInvMass(), 0, 0, 0, b->rb->getInvMass()) - k;
    if (std::fabs(k.determinant()) < 1e-12f)
        return;
    b->rb->applyImpulse(k.inverse() * dv, r);
}

int NewtonBodyGetSleepingState(const NewtonBody *body)
{
    const Body *b = findBody(body);
    if (!b)
        return -1;
    return isDynamic(b) && isAwake(b) ? 0 : 1;
}

/*
==============================================================================
The update: whole steps of at most the longest sub-step, at most eight of them (a stalled clock
drops time rather than stalling the game). Force callbacks run per sub-step for awake bodies in
creation order; transform callbacks once per update for bodies that were awake in it.
==============================================================================
*/

static void applyForces(NewtonWorld *w)
{
    for (Body *b : w->bodies) {
        if (!isDynamic(b) || !isAwake(b))
            continue;
        b->force.setZero();
        b->torque.setZero();
        if (b->forceCallback)
            b->forceCallback(bodyHandle(b));
        b->rb->clearForces();
        b->rb->applyCentralForce(b->force);
        b->rb->applyTorque(b->torque);
        b->wasAwake = true;
    }
}

static bool outsideBox(const NewtonWorld *w, const btVector3 &p)
{
    for (int i = 0; i < 3; i++)
        if (p[i] < w->boxMin[i] || p[i] > w->boxMax[i])
            return true;
    return false;
}

static void finishUpdate(NewtonWorld *w)
{
    for (Body *b : w->bodies) {
        const bool awake = isDynamic(b) && isAwake(b);
        if ((b->wasAwake || awake) && b->transformCallback)
            b->transformCallback(bodyHandle(b));
        b->wasAwake = false;
        if (!awake)
            continue;
        if (outsideBox(w, b->rb->getCenterOfMassPosition())) {
            b->rb->setLinearVelocity(btVector3(0, 0, 0));
            b->rb->setAngularVelocity(btVector3(0, 0, 0));
            b->rb->forceActivationState(ISLAND_SLEEPING);
        } else if (!b->autoFreeze && b->rb->getActivationState() != DISABLE_DEACTIVATION) {
            b->rb->forceActivationState(DISABLE_DEACTIVATION);
        }
    }
}

void NewtonUpdate(NewtonWorld *w, float seconds)
{
    if (!w || w->inUpdate || !std::isfinite(seconds) || !(seconds > kShortestStep))
        return;
    int steps = (int)std::ceil((double)seconds / w->maxSubStep - 1e-4);
    double h = (double)seconds / std::max(1, steps);
    if (steps > kMaxSubSteps) {
        steps = kMaxSubSteps;
        h = w->maxSubStep;
    }
    steps = std::max(1, steps);
    w->inUpdate = true;
    for (int i = 0; i < steps; i++) {
        applyForces(w);
        driveVehicles(w, (btScalar)h);
        w->dynamics.stepSimulation((btScalar)h, 0);
    }
    refreshWheels(w);
    finishUpdate(w);
    w->inUpdate = false;
}

/*
==============================================================================
Joints: the child is Bullet's body A; a missing parent is Bullet's fixed body. Pivots and pins
are world values turned into each body's Bullet frame at creation. Jointed bodies do not collide
with each other.
==============================================================================
*/

static btVector3 pinOr(const float *pin, const btVector3 &fallback)
{
    if (!pin)
        return fallback;
    const btVector3 p = vec3(pin);
    if (!finite3(p) || p.length2() < 1e-12f)
        return fallback;
    return p.normalized();
}

static btRigidBody &rigidOf(Body *b) { return b ? *b->rb : btTypedConstraint::getFixedBody(); }

static btTransform bulletFrameOf(Body *b) { return b ? b->rb->getWorldTransform() : btTransform::getIdentity(); }

// Resolves the bodies of a new joint; false when the child is missing or stale, the parent is
// stale, or both are one body.
static bool jointBodies(NewtonWorld *w, const NewtonBody *child, const NewtonBody *parent, Body *&c, Body *&p)
{
    c = findBody(child);
    p = parent ? findBody(parent) : nullptr;
    if (!w || w->inUpdate || !c || (parent && !p) || c == p)
        return false;
    return c->world == w && (!p || p->world == w);
}

// Records a joint; a constraint (none for a vehicle) is added to Bullet's world.
static NewtonJoint *addJoint(NewtonWorld *w, JointKind kind, Body *child, Body *parent, btTypedConstraint *constraint)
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

static void destroyJoint(Joint *j)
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
    if (!pivot || !finite3(vec3(pivot)) || !jointBodies(w, child, parent, c, p))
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
    if (!pivot || !finite3(vec3(pivot)) || !jointBodies(w, child, parent, c, p))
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
    if (!pivot || !finite3(vec3(pivot)) || !jointBodies(w, child, parent, c, p))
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
    if (!pivot || !finite3(vec3(pivot)) || !jointBodies(w, child, parent, c, p))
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

/*
==============================================================================
Vehicles on Bullet's raycast vehicle. The kit updates each vehicle itself before every sub-step
(as a Bullet action it would run after integration, and a parked car would read the pending
suspension impulse as velocity). Spring and shock are given per unit tyre mass; Bullet wants
them per unit chassis mass. A brake is an impulse limit per step in Bullet and is ignored while
the engine force is not 0, so a braked tyre does not drive in that step.
==============================================================================
*/

static const float kTyreGrip = 1.2f;  // Bullet's friction slip, about the mesh-object grip

struct Tyre {
    int index = 0;             // in the Bullet vehicle's wheel array
    void *userData = nullptr;
    unsigned collisionId = 0;
    float mass = 0, radius = 0, spring = 0, shock = 0;
    float torque = 0;          // for the next sub-step
    float brake = 0;
    bool braking = false;
    float maxSlideSpeed = 0;   // kept; Bullet has no counterpart
    btMatrix3x3 restBasis;     // the wheel's basis at rest in chassis space
    btMatrix3x3 local;         // rotation of the tyre's local matrix
};

struct Vehicle;

// Casts all-hits rays that skip the chassis; each candidate ground goes through the contact
// protocol with one contact, the chassis side reporting the casting tyre's collision id.
struct TyreRaycaster : btVehicleRaycaster {
    Vehicle *vehicle;
    int casting = 0;  // tyres cast in order; reset before each vehicle update
    explicit TyreRaycaster(Vehicle *v) : vehicle(v) {}
    void *castRay(const btVector3 &from, const btVector3 &to, btVehicleRaycasterResult &result) override;
};

struct Vehicle {
    Body *chassis;
    NewtonJoint *handle = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    TyreRaycaster raycaster;
    btRaycastVehicle *bullet;
    btVector3 up;
    std::vector<Tyre *> tyres;  // adding order
    NewtonVehicleTireUpdate tyreCallback = nullptr;

    Vehicle(Body *c, int upAxis) : chassis(c), raycaster(this)
    {
        bullet = new btRaycastVehicle(tuning, c->rb, &raycaster);
        int others[2], n = 0;
        for (int i = 0; i < 3; i++)
            if (i != upAxis)
                others[n++] = i;
        bullet->setCoordinateSystem(others[0], upAxis, others[1]);
        up = btVector3(0, 0, 0);
        up[upAxis] = 1;
    }
    ~Vehicle()
    {
        delete bullet;
        for (Tyre *t : tyres)
            delete t;
    }
};

struct RayHit {
    const btCollisionObject *object;
    btScalar fraction;
    btVector3 point, normal;
};

// Runs begin and process for a tyre touching `ground`; true when both accept.
static bool acceptTyreContact(Vehicle *v, Tyre *tyre, Body *ground, const RayHit &hit)
{
    NewtonWorld *w = v->chassis->world;
    ContactContext &ctx = enterPair(w, v->chassis, ground);
    const MaterialPair &p = *ctx.pair;
    Body *a = ctx.body0, *b = ctx.body1;
    ctx.tyreChassis = v->chassis;
    ctx.tyreId = tyre->collisionId;
    const NewtonMaterial *material = materialHandle(w);
    if (p.begin && p.begin(material, bodyHandle(a), bodyHandle(b)) == 0) {
        ctx.active = false;
        return false;
    }
    bool accepted = true;
    if (p.process) {
        ctx.hasPoint = true;
        ctx.position = hit.point;
        ctx.normal = a == v->chassis ? hit.normal : -hit.normal;  // from body 1 towards body 0
        accepted = p.process(material, reinterpret_cast<const NewtonContact *>(&ctx)) != 0;
        ctx.hasPoint = false;
    }
    if (p.end)
        p.end(material);
    ctx.active = false;
    return accepted;
}

void *TyreRaycaster::castRay(const btVector3 &from, const btVector3 &to, btVehicleRaycasterResult &result)
{
    const int index = casting++;
    if (index >= (int)vehicle->tyres.size())
        return nullptr;
    Tyre *tyre = vehicle->tyres[index];
    NewtonWorld *w = vehicle->chassis->world;
    btCollisionWorld::AllHitsRayResultCallback all(from, to);
    w->dynamics.rayTest(from, to, all);
    std::vector<RayHit> hits;
    for (int i = 0; i < all.m_collisionObjects.size(); i++) {
        if (all.m_collisionObjects[i] == vehicle->chassis->rb)
            continue;
        hits.push_back(RayHit{all.m_collisionObjects[i], all.m_hitFractions[i], all.m_hitPointWorld[i],
                              all.m_hitNormalWorld[i].normalized()});
    }
    std::sort(hits.begin(), hits.end(), [](const RayHit &x, const RayHit &y) { return x.fraction < y.fraction; });
    for (const RayHit &hit : hits) {
        if (!acceptTyreContact(vehicle, tyre, bodyOf(hit.object), hit))
            continue;
        result.m_hitPointInWorld = hit.point;
        result.m_hitNormalInWorld = hit.normal;
        result.m_distFraction = hit.fraction;
        return const_cast<btCollisionObject *>(hit.object);
    }
    return nullptr;
}

static Vehicle *vehicleOf(const NewtonJoint *joint)
{
    Joint *j = findJoint(joint);
    return j ? j->vehicle : nullptr;
}

// A tyre handle is a tyre record of this vehicle, or nothing.
static Tyre *tyreOf(Vehicle *v, void *tyre)
{
    if (!v)
        return nullptr;
    for (Tyre *t : v->tyres)
        if (t == tyre)
            return t;
    return nullptr;
}

static btScalar chassisMass(const Vehicle *v)
{
    const btScalar inv = v->chassis->rb->getInvMass();
    return inv > 0 ? 1 / inv : 0;
}

// Before a sub-step: the tyre callback, then steer, torque, brake and suspension into Bullet, then
// Bullet's vehicle update (rays, suspension and tyre impulses). Per-step torque and brake clear.
static void driveVehicles(NewtonWorld *w, btScalar h)
{
    for (Joint *j : w->vehicles) {
        Vehicle *v = j->vehicle;
        if (!isDynamic(v->chassis) || !isAwake(v->chassis))
            continue;
        if (v->tyreCallback)
            v->tyreCallback(v->handle);
        const btScalar mass = chassisMass(v);
        for (Tyre *t : v->tyres) {
            btWheelInfo &wheel = v->bullet->m_wheelInfo[t->index];
            const btScalar share = mass > 0 ? t->mass / mass : 0;
            wheel.m_suspensionStiffness = t->spring * share;
            wheel.m_wheelsDampingCompression = t->shock * share;
            wheel.m_wheelsDampingRelaxation = t->shock * share;
            if (t->braking) {
                v->bullet->setBrake(t->brake * mass / (btScalar)v->tyres.size() * h, t->index);
                v->bullet->applyEngineForce(0, t->index);
            } else {
                v->bullet->setBrake(0, t->index);
                v->bullet->applyEngineForce(t->torque / t->radius, t->index);
            }
            t->torque = 0;
            t->brake = 0;
            t->braking = false;
        }
        v->raycaster.casting = 0;
        v->bullet->updateVehicle(h);
    }
}

static void refreshWheels(NewtonWorld *w)
{
    for (Joint *j : w->vehicles)
        for (int i = 0; i < j->vehicle->bullet->getNumWheels(); i++)
            j->vehicle->bullet->updateWheelTransform(i, false);
}

static void deleteVehicle(Joint *j)
{
    NewtonWorld *w = j->world;
    w->vehicles.erase(std::find(w->vehicles.begin(), w->vehicles.end(), j));
    delete j->vehicle;
    j->vehicle = nullptr;
}

NewtonJoint *NewtonConstraintCreateVehicle(NewtonWorld *w, const float *upDir, const NewtonBody *chassis)
{
    Body *c, *p;
    if (!jointBodies(w, chassis, nullptr, c, p))
        return nullptr;
    const btVector3 up = upDir && finite3(vec3(upDir)) ? vec3(upDir) : btVector3(0, 1, 0);
    const int axis = up.length2() > 0 ? up.absolute().maxAxis() : 1;  // up must be a coordinate axis
    Vehicle *v = new Vehicle(c, axis);
    NewtonJoint *h = addJoint(w, kJointVehicle, c, nullptr, nullptr);
    Joint *j = findJoint(h);
    j->vehicle = v;
    v->handle = h;
    w->vehicles.push_back(j);
    return h;
}

void NewtonVehicleSetTireCallback(const NewtonJoint *vehicle, NewtonVehicleTireUpdate callback)
{
    if (Vehicle *v = vehicleOf(vehicle))
        v->tyreCallback = callback;
}

// The wheel hangs at the tyre's position when its suspension is free: the connection point sits
// one suspension length above it. The axle is the pin turned by the tyre's local rotation,
// negated for Bullet, so that positive torque and positive engine force agree.
void *NewtonVehicleAddTire(const NewtonJoint *vehicle, const float *localMatrix, const float *pin, float mass, float width,
                           float radius, float suspensionShock, float suspensionSpring, float suspensionLength,
                           void *userData, int collisionID)
{
    Vehicle *v = vehicleOf(vehicle);
    btTransform local;
    if (!v || !localMatrix || !transformFromMatrix(localMatrix, local) || !(radius > 0) || !(suspensionLength >= 0) ||
        !std::isfinite(radius) || !std::isfinite(suspensionLength))
        return nullptr;
    const btVector3 axle = local.getBasis() * pinOr(pin, btVector3(1, 0, 0));
    const btVector3 connection = local.getOrigin() - v->chassis->com + v->up * suspensionLength;
    btWheelInfo &wheel = v->bullet->addWheel(connection, -v->up, -axle, suspensionLength, radius, v->tuning, false);
    wheel.m_maxSuspensionTravelCm = 100 * suspensionLength;
    wheel.m_maxSuspensionForce = 1e30f;
    wheel.m_frictionSlip = kTyreGrip;
    Tyre *t = new Tyre();
    t->index = v->bullet->getNumWheels() - 1;
    t->userData = userData;
    t->collisionId = (unsigned)collisionID;
    t->mass = std::isfinite(mass) ? mass : 0;
    t->radius = radius;
    t->spring = std::isfinite(suspensionSpring) ? suspensionSpring : 0;
    t->shock = std::isfinite(suspensionShock) ? suspensionShock : 0;
    t->local = local.getBasis();
    // The rest basis of the wheel as Bullet builds it: right = -axle, up, forward = up x axle.
    const btVector3 right = axle, forward = v->up.cross(-axle).normalized();
    btMatrix3x3 rest;
    for (int r = 0; r < 3; r++) {
        rest[r][v->bullet->getRightAxis()] = right[r];
        rest[r][v->bullet->getUpAxis()] = v->up[r];
        rest[r][v->bullet->getForwardAxis()] = forward[r];
    }
    t->restBasis = rest;
    v->tyres.push_back(t);
    return t;
}

void NewtonVehicleRemoveTire(const NewtonJoint *vehicle, void *tyre)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (!t)
        return;
    btAlignedObjectArray<btWheelInfo> &wheels = v->bullet->m_wheelInfo;
    for (int i = t->index; i + 1 < wheels.size(); i++)
        wheels[i] = wheels[i + 1];
    wheels.pop_back();
    v->tyres.erase(std::find(v->tyres.begin(), v->tyres.end(), t));
    delete t;
    for (size_t i = 0; i < v->tyres.size(); i++)
        v->tyres[i]->index = (int)i;
}

void NewtonVehicleReset(const NewtonJoint *vehicle)
{
    Vehicle *v = vehicleOf(vehicle);
    if (!v)
        return;
    v->bullet->resetSuspension();
    for (int i = 0; i < v->bullet->getNumWheels(); i++) {
        v->bullet->m_wheelInfo[i].m_rotation = 0;
        v->bullet->m_wheelInfo[i].m_deltaRotation = 0;
    }
}

void *NewtonVehicleGetFirstTireID(const NewtonJoint *vehicle)
{
    Vehicle *v = vehicleOf(vehicle);
    return v && !v->tyres.empty() ? v->tyres.front() : nullptr;
}

void *NewtonVehicleGetNextTireID(const NewtonJoint *vehicle, void *tyre)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    return t && t->index + 1 < (int)v->tyres.size() ? v->tyres[t->index + 1] : nullptr;
}

void *NewtonVehicleGetTireUserData(const NewtonJoint *vehicle, void *tyre)
{
    Tyre *t = tyreOf(vehicleOf(vehicle), tyre);
    return t ? t->userData : nullptr;
}

// Rotation = the wheel's world basis, less its rest basis, times the tyre's local rotation, so
// a tyre at rest under a level chassis reads back the chassis rotation times its local rotation.
void NewtonVehicleGetTireMatrix(const NewtonJoint *vehicle, void *tyre, float *matrix)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (!t || !matrix)
        return;
    v->bullet->updateWheelTransform(t->index, false);
    const btTransform &wheel = v->bullet->getWheelInfo(t->index).m_worldTransform;
    btTransform out(wheel.getBasis() * t->restBasis.transpose() * t->local, wheel.getOrigin());
    out.getOpenGLMatrix(matrix);
}

void NewtonVehicleSetTireSteerAngle(const NewtonJoint *vehicle, void *tyre, float angle)
{
    Vehicle *v = vehicleOf(vehicle);
    Tyre *t = tyreOf(v, tyre);
    if (t && std::isfinite(angle))
        v->bullet->setSteeringValue(angle, t->index);
}

void NewtonVehicleSetTireTorque(const NewtonJoint *vehicle, void *tyre, float torque)
{
    Tyre *t = tyreOf(vehicleOf(vehicle), tyre);
    if (t && std::isfinite(torque))
        t->torque = torque;
}

float NewtonVehicleTireCalculateMaxBrakeAcceleration(const NewtonJoint *vehicle, void *tyre)
{
    return tyreOf(vehicleOf(vehicle), tyre) ? kTyreGrip * 9.8f : 0.0f;
}

void NewtonVehicleTireSetBrakeAcceleration(const NewtonJoint *vehicle, void *tyre, float acceleration, float torqueLimit)
{
    Tyre *t = tyreOf(vehicleOf(vehicle), tyre);
    if (!t || !std::isfinite(acceleration) || !std::isfinite(torqueLimit))
        return;
    t->brake = std::max(0.0f, std::min(acceleration, torqueLimit));
    t->braking = true;
}

void NewtonVehicleSetTireMaxLongitudinalSlideSpeed(const NewtonJoint *vehicle, void *tyre, float speed)
{
    if (Tyre *t = tyreOf(vehicleOf(vehicle), tyre))
        t->maxSlideSpeed = speed;
}
