// The physics keys of setObjectInfo and getObjectInfo: forces, mass, velocities, collision switches,
// shapes, gravity, the up vector, disabled pairs, closest points, ragdolls and vehicles.
#include "app/script/object_info.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "physics/contacts.h"
#include "physics/object_body.h"
#include "physics/physics_globals.h"
#include "physics/ragdoll.h"
#include "physics/vehicle.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"

enum {
    kKeyTorque = 20, kKeyImpulse = 21, kKeyWeight = 46, kKeyUpVector = 56, kKeyVelocity = 57, kKeyForce = 58,
    kKeyOmega = 64, kKeyColl = 67, kKeyNoCollision = 80, kKeyBoneCollision = 81, kKeyBodyShape = 89,
    kKeyGravity = 90, kKeyClosestPoints = 100, kKeyRagdoll = 102, kKeyVehicle = 109, kKeyNoObjectContact = 116,
    kKeyCollisionScale = 117,
};

static void ReadVector(lua_State *L, int k, float v[3])
{
    for (int a = 0; a < 3; a++) v[a] = qvx7_ArgFloat(L, k + a);
}

static void SetUpVector(Human *o, const float pin[3])
{
    if (o->upVectorJoint) NewtonDestroyJoint(nWorld, o->upVectorJoint);
    o->upVectorJoint = nullptr;
    if (pin[0] != 0 || pin[1] != 0 || pin[2] != 0) o->upVectorJoint = NewtonConstraintCreateUpVector(nWorld, pin, o->body);
}

static void SetCollides(Human *o, bool flag)
{
    if (flag) {
        NewtonBodySetCollision(o->body, o->collision);
    } else {
        NewtonCollision *none = NewtonCreateNull(nWorld);
        if (o->collides) NewtonBodySetCollision(o->body, none);
        NewtonReleaseCollision(nWorld, none);
    }
    o->collides = flag;
}

bool qvx7_SetNoCollisionPair(lua_State *L, uint32_t id)
{
    uint32_t other;
    switch (qvx7_ArgInt(L, 4)) {
    case kEntityObject: {
        const Human *o = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 5));
        if (!o) return false;
        other = o->entity->id;
        break;
    }
    case kEntityParticleEmitter: {
        const ParticleSystem *s = qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 5));
        if (!s) return false;
        other = s->entity->id;
        break;
    }
    default: return false;
    }
    if (qvx7_ArgFlag(L, 3)) qvx7_AddDisabledCollision(id, other);
    else qvx7_RemoveDisabledCollision(id, other);
    return true;
}

// Key 80: the pair of this object's entity and another object's or particle system's.
static void SetNoCollision(Human *o, lua_State *L) { qvx7_SetNoCollisionPair(L, o->entity->id); }

// A zero push, or one on an object whose body has no mass (scenery, which impulses do not move),
// does nothing and is no refusal: a script pushing everything in an explosion's range meets both.
static bool PushesNothing(const Human *o, const float change[3])
{
    if (change[0] == 0 && change[1] == 0 && change[2] == 0) return true;
    float mass, ixx, iyy, izz;
    NewtonBodyGetMassMatrix(o->body, &mass, &ixx, &iyy, &izz);
    return !o->model->bonesFromPhysics && mass == 0;
}

// Every body of the object (its bones' under a ragdoll) takes the change of velocity, or the call is
// refused with a line.
static void AddImpulse(Human *o, lua_State *L)
{
    float point[3], change[3];
    ReadVector(L, 3, point);
    ReadVector(L, 6, change);
    if (PushesNothing(o, change)) return;
    const Model *m = o->model;
    bool taken = true;
    if (!m->bonesFromPhysics) {
        taken = NewtonAddBodyImpulse(o->body, change, point);
    } else {
        for (uint32_t b = 0; m->bones && b <= m->numBones; b++)
            if (m->bones[b].body && !NewtonAddBodyImpulse(m->bones[b].body, change, point)) taken = false;
    }
    if (!qvx7_Taken(L, taken))
        qvx7_MessageAboutQuotedObject("-- The body does not take the impulse (it does not move, or the push would carry it past its limits):", o->name);
}

// Key 46: mass and inertias. One the body does not take (below 0, not finite, too large for the
// world: an inertia past the float range of the physics' gyroscopic solve, as a body 2000 units long
// of 1e7 kg has) acts as 0 does: the body reads it back as 0, and the call counts as refused, with a
// line, since the value kept is not the one given.
static void SetWeight(lua_State *L, Human *o)
{
    const float given[4] = {qvx7_ArgFloat(L, 3), qvx7_ArgFloat(L, 4), qvx7_ArgFloat(L, 5), qvx7_ArgFloat(L, 6)};
    NewtonBodySetMassMatrix(o->body, given[0], given[1], given[2], given[3]);
    float kept[4];
    NewtonBodyGetMassMatrix(o->body, &kept[0], &kept[1], &kept[2], &kept[3]);
    if (!qvx7_Taken(L, std::equal(given, given + 4, kept)))
        qvx7_MessageAboutQuotedObject("-- The body does not take the weight or an inertia (below 0, not finite, or too large for "
                                      "the physics); what it does not take acts as 0:", o->name);
}

// Key 102: a ragdoll is written back into the pose and destroyed first; switched on, the bones
// start from their rest pose while the object's own body waits frozen.
static void SetRagdoll(Human *o, bool flag)
{
    Model *m = o->model;
    if (m->bonesFromPhysics) {
        qvx7_ApplyRagdollToSceleton(m);
        qvx7_DestroyRagdoll(m);
    }
    m->bonesFromPhysics = flag;
    qvx7_RedoObjectCollision(o);
    const float still[3] = {0, 0, 0};
    NewtonBodySetVelocity(o->body, still);
    NewtonBodySetOmega(o->body, still);
    NewtonWorldFreezeBody(nWorld, o->body);
    qvx7_SetEntityMatrixFromAnglesAndPos(o->entity);
    if (flag) qvx7_ResetModelSceleton(m);
}

void qvx7_SetObjectPhysicsKey(lua_State *L, Human *o, int key)
{
    float v[3];
    switch (key) {
    case kKeyTorque:
        // As the force: only a torque the body takes is kept, so the one kept is the one that acts.
        ReadVector(L, 3, v);
        if (qvx7_ObjectBodyTakesTorque(o, v)) memcpy(o->torque, v, sizeof v);
        NewtonWorldUnfreezeBody(nWorld, o->body);
        return;
    case kKeyImpulse: AddImpulse(o, L); return;
    case kKeyWeight:
        SetWeight(L, o);
        if (qvx7_DropVehicleTorquesPastMass(o) > 0)
            qvx7_OutputToConsole("-- A tyre's torque is now 0: the object's new mass does not take the torque it had");
        if (qvx7_DropOwnForceAndTorquePastMass(o) > 0)
            qvx7_OutputToConsole("-- The object's own force, torque or gravity factor is now 0: its new mass does not take the one it had");
        return;
    case kKeyUpVector:
        ReadVector(L, 3, v);
        SetUpVector(o, v);
        return;
    case kKeyVelocity:
        ReadVector(L, 3, v);
        NewtonBodySetVelocity(o->body, v);
        NewtonWorldUnfreezeBody(nWorld, o->body);
        return;
    case kKeyForce:
        // Only a force the body takes is kept: the one read back is the one that acts.
        ReadVector(L, 3, v);
        if (qvx7_ObjectBodyTakesForce(o, v)) memcpy(o->force, v, sizeof v);
        NewtonWorldUnfreezeBody(nWorld, o->body);
        return;
    case kKeyOmega:
        ReadVector(L, 3, v);
        NewtonBodySetOmega(o->body, v);
        NewtonWorldUnfreezeBody(nWorld, o->body);
        return;
    case kKeyColl: SetCollides(o, qvx7_ArgFlag(L, 3)); return;
    case kKeyNoCollision: SetNoCollision(o, L); return;
    // A switch, shape or scale the object has already leaves its shape as it is: a shape remade
    // wakes the body.
    case kKeyBoneCollision: {
        const bool flag = qvx7_ArgFlag(L, 3);
        if (flag == (o->perBoneCollision != 0)) return;
        o->perBoneCollision = flag;
        qvx7_RedoObjectCollision(o);
        return;
    }
    case kKeyBodyShape: {
        // Only a shape this build knows, by its whole number, is taken.
        const double given = qvx7_ArgNumber(L, 3);
        if (!qvx7_Taken(L, given == std::floor(given) && given >= kShapeBox && given <= kShapeSphere)) return;
        const uint32_t shape = uint32_t(given);
        if (shape == o->bodyShape) return;
        o->bodyShape = shape;
        qvx7_RedoObjectCollision(o);
        return;
    }
    case kKeyGravity: {
        // A body the world put to sleep (an object held without gravity) gets no forces until it is
        // woken: a new factor wakes it, or it would hang where it was held. The same factor again
        // leaves a resting body asleep; a ragdoll's own body waits frozen under its bones.
        const float factor = qvx7_ArgFloat(L, 3);
        if (!qvx7_Taken(L, qvx7_ObjectBodyTakesGravityFactor(o, factor)) || factor == o->gravityFactor) return;
        o->gravityFactor = factor;
        if (!o->model->bonesFromPhysics) NewtonWorldUnfreezeBody(nWorld, o->body);
        return;
    }
    case kKeyNoObjectContact: o->noObjectContact = qvx7_ArgFlag(L, 3); return;
    case kKeyRagdoll: SetRagdoll(o, qvx7_ArgFlag(L, 3)); return;
    case kKeyVehicle:
        if (qvx7_ArgFlag(L, 3)) qvx7_TurnObjectIntoVehicle(o);
        else qvx7_UnvehicleObject(o);
        return;
    case kKeyCollisionScale:
        ReadVector(L, 3, v);
        if (memcmp(v, o->collisionScale, sizeof v) == 0 || !qvx7_Taken(L, qvx7_ObjectBodyTakesSize(o, o->model->size, v))) return;
        memcpy(o->collisionScale, v, sizeof v);
        qvx7_RedoObjectCollision(o);
        return;
    default: qvx7_NoteRefusedCall(L); return;
    }
}

/*
==============================================================================
Getter
==============================================================================
*/

static int ClosestPoints(lua_State *L, const Human *o)
{
    const Human *other = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 3));
    if (!other) return 0;
    float a[3], b[3], normal[3];
    const int r = NewtonCollisionClosestPoint(nWorld, o->collision, o->worldMatrix, other->collision,
                                              other->worldMatrix, a, b, normal);
    lua_pushnumber(L, r);
    if (r == 0) return 1;
    return 1 + qvx7_PushFloats(L, a, 3) + qvx7_PushFloats(L, b, 3) + qvx7_PushFloats(L, normal, 3);
}

int qvx7_GetObjectPhysicsKey(lua_State *L, Human *o, int key)
{
    float v[4];
    switch (key) {
    case kKeyWeight:
        NewtonBodyGetMassMatrix(o->body, &v[0], &v[1], &v[2], &v[3]);
        return qvx7_PushFloats(L, v, 4);
    case kKeyVelocity:
        NewtonBodyGetVelocity(o->body, v);
        return qvx7_PushFloats(L, v, 3);
    case kKeyForce: return qvx7_PushFloats(L, o->force, 3);
    case kKeyOmega:
        NewtonBodyGetOmega(o->body, v);
        return qvx7_PushFloats(L, v, 3);
    case kKeyColl: lua_pushboolean(L, o->collides); return 1;
    case kKeyBodyShape: lua_pushnumber(L, o->bodyShape); return 1;
    case kKeyGravity: return qvx7_PushReal(L, o->gravityFactor);
    case kKeyClosestPoints: return ClosestPoints(L, o);
    case kKeyRagdoll: lua_pushboolean(L, o->model->bonesFromPhysics); return 1;
    case kKeyVehicle: lua_pushboolean(L, o->vehicle != nullptr); return 1;
    case kKeyNoObjectContact: lua_pushboolean(L, o->noObjectContact); return 1;
    case kKeyCollisionScale: return qvx7_PushFloats(L, o->collisionScale, 3);
    default: return -1;
    }
}
