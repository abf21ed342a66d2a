// Inside the kit: the records behind the handles and what the kit's files share. Only the kit's
// own files include this header; they are the only files that include Bullet.
#pragma once

#include "platform/physics/kit_level_guard.h"
#include "platform/physics/physics_kit.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/kit_removal.h"

#include <algorithm>
#include <cassert>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

static_assert(sizeof(btScalar) == sizeof(float), "the kit is built on single-precision Bullet");

namespace kitcore {

/*
==============================================================================
Kit values (what the kit leaves to us)
==============================================================================
*/

static const float kDefaultStaticFriction = 0.9f;
static const float kDefaultKineticFriction = 0.5f;
static const float kDefaultElasticity = 0.3f;
static const float kStaticSlipSpeed = 0.05f;   // below this tangential speed a point grips
static const float kRollingFriction = 0.02f;   // lets balls roll to a stop and steadies resting boxes
static const float kReportSlop = 0.01f;        // points farther apart are kept but not reported
static const float kDefaultDamping = 0.1f;
static const float kSleepLinear = 0.1f, kSleepAngular = 0.1f;
static const float kDefaultFrameRate = 50.0f;  // longest sub-step 0.02 s
static const int kMaxSubSteps = 8;
static const float kShortestStep = 1e-6f;
static const float kMaxMargin = 0.04f;
// The largest magnitude the kit takes for a component of a vector or for a size; larger ones, like
// NaN and infinities, are refused. Bullet squares the values and the differences between two
// bodies' values (relative velocities, relative places) and sums three such squares: with
// components up to 1e18 that is at most 3 x (2e18)^2 = 1.2e37, below the largest float (3.4e38).
// Beyond about 1e19 those sums overflow, and what follows them is NaN, in the body and in every
// body it touches.
static const float kLargestUsable = 1e18f;
static const float kMinEdge = 0.001f;
static const int kSolverIterationsExact = 40, kSolverIterations = 20;
static const int kUnbalancedLeaves = 64;  // a broadphase tree this small is left as Bullet builds it
static const int kBottomUpLeaves = 8;     // a rebuilt tree's subtrees this small are built bottom-up

/*
==============================================================================
Records behind the handles
==============================================================================
*/

enum CollisionKind { kCollNull, kCollBox, kCollSphere, kCollEllipsoid, kCollCylinder, kCollCompound, kCollTree };

struct Body;
struct Joint;
struct Vehicle;

struct Collision {
    NewtonWorld *world = nullptr;
    uintptr_t handle = 0;
    size_t worldIndex = 0;     // place in the world's collision list
    bool creatorHolds = true;  // the reference creating gives, until released
    int holders = 0;           // bodies and compounds holding it
    CollisionKind kind = kCollNull;
    btTransform offset = btTransform::getIdentity();
    unsigned userId = 0;
    btCollisionShape *shape = nullptr;  // leaf shape; none for a compound
    btVector3 size{0, 0, 0};            // full edges, radii, or (radius, height, 0)
    std::vector<Collision *> parts;     // compound: held parts
    // triangle tree: faces that share a corner share its vertex
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<int> cornerTable;  // while building: the vertices by exact position (open addressing, -1 for none)
    btTriangleIndexVertexArray *meshArrays = nullptr;
    btTriangleInfoMap *edgeInfo = nullptr;  // smooths contact normals across shared edges
    NewtonTreeCollisionCallback faceCallback = nullptr;
};

// One leaf of a flattened collision with its place in the body frame.
struct Leaf {
    Collision *collision;
    btTransform place;
};

struct Body {
    NewtonWorld *world = nullptr;
    uintptr_t handle = 0;
    btRigidBody *rb = nullptr;
    Collision *collision = nullptr;
    btCompoundShape *wrapper = nullptr;          // when the leaves are not the body's own frame
    std::vector<Collision *> leaves;             // wrapper child index -> leaf, for collision ids
    btVector3 com{0, 0, 0};                      // centre of mass in the body frame
    bool comExplicit = false;
    float mass = 0, ixx = 0, iyy = 0, izz = 0;   // as given
    int group = 0;
    void *userData = nullptr;
    NewtonApplyForceAndTorque forceCallback = nullptr;
    NewtonSetTransform transformCallback = nullptr;
    NewtonBodyPlaceHeld placeHeld = nullptr;
    NewtonBodyDestructor destructor = nullptr;
    bool autoFreeze = true;
    bool wasAwake = false;
    bool boxPending = false;  // placed since its broadphase box was last updated
    bool dying = false;
    btVector3 force{0, 0, 0}, torque{0, 0, 0};
    btTransform stepStart = btTransform::getIdentity();  // Bullet's transform as the sub-step began
    bool stopped = false;  // put back by the pass after a sub-step of this update (kit_limits.cpp)
    // Named by the stop callback since a setter last placed it or set its motion: a body held at the
    // world's edge by a push is woken and put back again and again, and is named once for it.
    bool named = false;
    std::vector<Joint *> joints;
    // From the matrix last given to NewtonBodySetMatrix: its rotation (elements 0-2, 4-6 and 8-10
    // of the first twelve; 3, 7 and 11 are not part of it), the basis of the centre-of-mass
    // transform made from its first two columns and com turned by that basis. Scripts place bodies
    // again and again at one rotation.
    float basisColumns[12] = {};
    btMatrix3x3 centreBasis = btMatrix3x3::getIdentity();
    btVector3 turnedCom{0, 0, 0};
    bool basisKnown = false;  // false also after com changes
    // The last body matrix read: the basis of Bullet's transform it was made from, its basis and
    // com turned by the former (kit_bodies.cpp, bodyMatrix).
    btMatrix3x3 readFrom = btMatrix3x3::getIdentity(), readBasis = btMatrix3x3::getIdentity();
    btVector3 readTurnedCom{0, 0, 0};
    bool readKnown = false;  // false also after com changes
};

enum JointKind { kJointBall, kJointCone, kJointHinge, kJointSlider, kJointCorkscrew, kJointUniversal, kJointUpVector, kJointVehicle };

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

}  // namespace kitcore

struct NewtonWorld {
    btDefaultCollisionConfiguration config;
    kitcore::KitDispatcher dispatcher;
    kitcore::PartnerPairCache pairCache;  // before the broadphase, which uses it until it goes
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    kitcore::KitDynamicsWorld dynamics;
    btEmptyShape emptyShape;  // for bodies whose collision has no leaves

    int groupCount = 1;
    std::vector<kitcore::MaterialPair> pairs{kitcore::MaterialPair()};  // groupCount x groupCount, symmetric
    std::vector<kitcore::Body *> bodies;  // creation order
    std::vector<kitcore::Joint *> joints;
    std::vector<kitcore::Joint *> vehicles;
    std::vector<kitcore::Collision *> collisions;
    std::vector<kitcore::Body *> pendingBoxes;  // placed bodies whose broadphase box waits, first placed first
    btVector3 boxMin{-1e30f, -1e30f, -1e30f}, boxMax{1e30f, 1e30f, 1e30f};
    int balancedLeaves = 0;  // the boxes in the broadphase tree of moving boxes when it was last rebuilt
    float maxSubStep = 1.0f / kitcore::kDefaultFrameRate;
    int frictionModel = 0;
    bool inUpdate = false;
    kitcore::ContactContext contact;
    btManifoldArray manifolds;  // scratch of the near callback
    // Of the sub-step under way: the static bodies with a triangle tree, and the pairs of a body
    // and such a tree whose contacts a callback refused (kit_level_guard.cpp).
    std::vector<kitcore::Body *> trees;
    std::vector<std::pair<const kitcore::Body *, const kitcore::Body *>> refusedTreePairs;
    // The bodies the pass after a sub-step put back in this update, named to stopCallback after it.
    std::vector<kitcore::Body *> stoppedBodies;
    NewtonBodyStopped stopCallback = nullptr;

    NewtonWorld()
        : dispatcher(&config, this), broadphase(&pairCache), dynamics(&dispatcher, &broadphase, &solver, &config)
    {
    }
};

namespace kitcore {

/*
==============================================================================
Generation-checked handle tables

A body, joint or collision handle encodes (slot + 1) in its low 32 bits and the slot's
generation in its high 32 bits. Destroying a record bumps the generation, so an old handle names
nothing, even after its world is gone. The tables are shared by every world.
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

inline SlotTable<Body> gBodySlots;
inline SlotTable<Joint> gJointSlots;
inline SlotTable<Collision> gCollisionSlots;

inline Body *findBody(const NewtonBody *handle) { return gBodySlots.find(handle); }
inline Joint *findJoint(const NewtonJoint *handle) { return gJointSlots.find(handle); }
inline Collision *findCollision(const NewtonCollision *handle) { return gCollisionSlots.find(handle); }
inline const NewtonBody *bodyHandle(const Body *b) { return reinterpret_cast<const NewtonBody *>(b->handle); }
inline NewtonCollision *collisionHandle(const Collision *c) { return reinterpret_cast<NewtonCollision *>(c->handle); }
inline Body *bodyOf(const btCollisionObject *o) { return static_cast<Body *>(o->getUserPointer()); }

// Small vector and matrix helpers (kit_math.cpp).
btVector3 vec3(const float *v);
void put3(const btVector3 &v, float *out);
bool usable(float value);  // finite and at most kLargestUsable in magnitude
bool usable3(const btVector3 &v);
bool transformFromMatrix(const float *m, btTransform &out);
// Four floats handled as one: placing and reading bodies test, copy and compare matrices a row or
// a column at a time on every call.
typedef float Floats4 __attribute__((vector_size(16)));

// Every placement checks its matrix, so the sixteen elements are tested four at a time: x * 0 is
// 0 for a finite x and NaN for an infinity or NaN, and a NaN anywhere makes the sum NaN.
inline bool finiteMatrix(const float *m)
{
    Floats4 rows[4];
    memcpy(rows, m, sizeof rows);
    const Floats4 zeros = rows[0] * 0.0f + rows[1] * 0.0f + rows[2] * 0.0f + rows[3] * 0.0f;
    return (zeros[0] + zeros[1]) + (zeros[2] + zeros[3]) == 0;
}
// A body's matrix and velocities are read back with subnormal elements as 0, four
// at a time: a step turns a spin or a turn of normal size into subnormal basis elements and speeds,
// which no reader is to get. NaN and everything else pass as they are.
inline Floats4 readable(Floats4 v)
{
    typedef int Ints4 __attribute__((vector_size(16)));
    const Ints4 tiny = (v > -FLT_MIN) & (v < FLT_MIN);
    return (Floats4)((Ints4)v & ~tiny);
}
void putReadable3(const btVector3 &v, float *out);
btMatrix3x3 orthonormalBasis(const float *m);
btTransform offsetFrom(const float *m);
btTransform pinFrame(const btVector3 &pivot, const btVector3 &pin);
bool isIdentity(const btTransform &t);
btScalar marginFor(btScalar smallestHalf);

// Gives Bullet's small allocations ranges of their own, one per size, before the first world is
// made; later calls do nothing (kit_small_blocks.cpp).
void installSmallBlocks();

// Called after the kit put a box in Bullet's tree of moving boxes: a leaf lying deeper than a
// balanced tree would have it gets a short path again (kit_tree_depth.cpp).
void shortenPathTo(btDbvt &tree, btDbvtNode *leaf);
// Builds the tree again balanced, subtrees of up to bottomUpLeaves boxes bottom-up where Bullet's
// own rebuild can measure the boxes, else by halving at the median centre (kit_tree_depth.cpp).
void rebuildTree(btDbvt &tree, int bottomUpLeaves);

// The largest motions, sizes, places and masses the world takes (kit_limits.cpp): how far a body
// may go in a sub-step and how large a collision may be, and whether a velocity, angular velocity,
// force, torque, mass, inertia, collision size (full extents) or placement stays within what the
// world integrates.
btScalar reachOf(const NewtonWorld *w);
bool speedAllowed(const Body *b, const btVector3 &v);
bool spinAllowed(const Body *b, const btVector3 &w);
bool forceAllowed(const Body *b, const btVector3 &force);
bool torqueAllowed(const Body *b, const btVector3 &torque);
bool massAllowed(const NewtonWorld *w, float mass);
bool inertiaAllowed(const Body *b, float inertia);
bool sizeAllowed(const Body *b, const btVector3 &size);
bool bodyPointAllowed(const NewtonWorld *w, const btVector3 &p);  // a collision's offset, a centre of mass
bool placeAllowed(const NewtonWorld *w, const btVector3 &p);           // a body's place or a joint's pivot
bool translationAllowed(const NewtonWorld *w, const float *matrix);  // elements 12-14
bool rotationAllowed(const float *matrix);                           // elements 0-2, 4-6, 8-10
// After the update, the stop callback names each body the pass after a sub-step put back
// (stopRunaways, kit_level_guard.h).
void reportStoppedBodies(NewtonWorld *w);
// A body whose shape or centre of mass was just changed: stopped and named at once when the motion
// carried to its new centre of mass is beyond the limits.
void stopCarriedRunaway(Body *b);

// Material groups (kit_world.cpp).
MaterialPair *pairEntry(NewtonWorld *w, int id0, int id1);

// Contacts (kit_contacts.cpp).
void kitNearCallback(btBroadphasePair &pair, btCollisionDispatcher &dispatcher, const btDispatcherInfo &info);
const NewtonMaterial *materialHandle(NewtonWorld *w);
ContactContext &enterPair(NewtonWorld *w, Body *a, Body *b);

// Collisions (kit_collisions.cpp).
bool convexKind(CollisionKind k);
void flattenLeaves(Collision *c, const btTransform &place, std::vector<Leaf> &out);
void releaseCollision(Collision *c);  // a body or compound lets go
void freeShape(Collision *c);

// Bodies (kit_bodies.cpp).
bool isDynamic(const Body *b);
bool isAwake(const Body *b);
bool hasTree(const Body *b);
void destroyBody(Body *b);
void applyPendingBoxes(NewtonWorld *w);
// Called first by every kit function that reads or changes the broadphase.
inline void settleBoxes(NewtonWorld *w)
{
    if (!w->pendingBoxes.empty())
        applyPendingBoxes(w);
}

// Keeping moving bodies from passing through the level (kit_level_guard.cpp; the pass after each
// sub-step in kit_level_guard.h).
void noteStepStart(NewtonWorld *w);
void noteRefusedPair(NewtonWorld *w, const Body *a, const Body *b);

// Joints (kit_joints.cpp).
btVector3 pinOr(const float *pin, const btVector3 &fallback);
bool jointBodies(NewtonWorld *w, const NewtonBody *child, const NewtonBody *parent, Body *&c, Body *&p);
NewtonJoint *addJoint(NewtonWorld *w, JointKind kind, Body *child, Body *parent, btTypedConstraint *constraint);
void destroyJoint(Joint *j);

// Vehicles (kit_vehicles.cpp).
void driveVehicles(NewtonWorld *w, btScalar h);
void refreshWheels(NewtonWorld *w);
// For the pass after each sub-step: whether every wheel of the chassis's vehicles is finite, and
// those wheels put back to where the sub-step began.
bool wheelsFinite(const NewtonWorld *w, const Body *chassis);
void putWheelsBack(NewtonWorld *w, const Body *chassis);
void deleteVehicle(Joint *j);

}  // namespace kitcore
