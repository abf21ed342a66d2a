// Contacts between bodies: filtered and queued during the world update, delivered after it.
#include "physics/contacts.h"

#include <cstdio>
#include <cstdlib>

#include <lua.hpp>

#include "model/model_globals.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/entity_records.h"
#include "physics/particle_body.h"
#include "physics/physics_globals.h"
#include "runtime/allocate.h"
#include "runtime/free_chain.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/lua_globals.h"
#include "runtime/lua/script_args.h"

// The two bodies of the pair that the begin filter saw last; its contacts are queued with them.
static const NewtonBody *gPotentialCollider1;
static const NewtonBody *gPotentialCollider2;

void qvx7_MakeCollisionQueue(void)
{
    free(gCollisionQueue);
    gCollisionQueueSize = 64;
    gCollisionQueue = qvx7_ReallocateRecords<StoredCollision>(nullptr, gCollisionQueueSize, "the collision queue");
    gNumActiveCollisions = 0;
}

/*
==============================================================================
Owners of bodies
==============================================================================
*/

// The object that owns a ragdoll bone body, or none when its model's owner index names none.
static Human *RagdollOwner(const NewtonBody *body)
{
    const Bone *bone = static_cast<const Bone *>(NewtonBodyGetUserData(body));
    if (!bone || !bone->model || bone->model->ownerObject < 0 || (uint32_t)bone->model->ownerObject >= gNumObjects)
        return nullptr;
    return &gObjects[bone->model->ownerObject];
}

// The entity of a body's owner: an object's own, a ragdoll owner's; none for the level and for
// bodies whose owner has no entity.
static const Entity *BodyEntity(const NewtonBody *body)
{
    const int group = NewtonBodyGetMaterialGroupID(body);
    if (group == gNewtonObjectMaterial) {
        const Human *o = static_cast<const Human *>(NewtonBodyGetUserData(body));
        return o ? o->entity : nullptr;
    }
    if (group == gNewtonRagdollMaterial) {
        const Human *o = RagdollOwner(body);
        return o ? o->entity : nullptr;
    }
    if (group == gNewtonParticleMaterial) {
        const Particle *p = static_cast<const Particle *>(NewtonBodyGetUserData(body));
        return p ? p->system->entity : nullptr;
    }
    return nullptr;
}

static Particle *BodyParticle(const NewtonBody *body)
{
    if (NewtonBodyGetMaterialGroupID(body) != gNewtonParticleMaterial) return nullptr;
    return static_cast<Particle *>(NewtonBodyGetUserData(body));
}

// The name of the system of a particle body, read before the particle may die.
static void PushSystemName(lua_State *L, const Particle *p)
{
    if (p) lua_pushstring(L, p->system->name);
    else lua_pushnil(L);
}

/*
==============================================================================
Callbacks inside the update
==============================================================================
*/

int qvx7_StandardContactBegin(const NewtonMaterial *, const NewtonBody *body1, const NewtonBody *body2)
{
    gPotentialCollider1 = body1;
    gPotentialCollider2 = body2;
    const Entity *e1 = BodyEntity(body1);
    const Entity *e2 = BodyEntity(body2);
    if (!e1 || !e2) return 1;
    if (!e1->collides || !e2->collides) return 0;
    if (qvx7_CollisionDisabled(e1->id, e2->id)) return 0;
    if (e1->kind == kEntityObject && e2->kind == kEntityObject && e1->index < gNumObjects && e2->index < gNumObjects &&
        (gObjects[e1->index].noObjectContact || gObjects[e2->index].noObjectContact))
        return 0;
    return 1;
}

void qvx7_StandardContactEnd(const NewtonMaterial *) {}

// Queues one contact of the kind. The delivery hands out at most gMaxCollisionsPerFrame records,
// and the steps of one game-loop pass, or of one long newtonPass, can find far more: a contact
// beyond what the next delivery can hand out is dropped here rather than kept for nothing.
static int QueueContact(const NewtonMaterial *material, uint32_t kind)
{
    if (levelLoad || gNumActiveCollisions >= gMaxCollisionsPerFrame) return 1;
    if (gNumActiveCollisions >= gCollisionQueueSize) {
        const uint32_t size = gCollisionQueueSize ? gCollisionQueueSize * 2 : 64;
        gCollisionQueue = qvx7_ReallocateRecords(gCollisionQueue, size, "the collision queue");
        gCollisionQueueSize = size;
    }
    StoredCollision &r = gCollisionQueue[gNumActiveCollisions];
    r.kind = kind;
    r.body1 = gPotentialCollider1;
    r.body2 = gPotentialCollider2;
    r.id1 = NewtonMaterialGetBodyCollisionID(material, r.body1);
    r.id2 = NewtonMaterialGetBodyCollisionID(material, r.body2);
    NewtonMaterialGetContactPositionAndNormal(material, r.position, r.normal);
    gNumActiveCollisions++;
    return 1;
}

template <uint32_t Kind>
static int ProcessContact(const NewtonMaterial *material, const NewtonContact *)
{
    return QueueContact(material, Kind);
}

void qvx7_InstallContactCallbacks(void)
{
    gContactCallbacks.begin = qvx7_StandardContactBegin;
    gContactCallbacks.end = qvx7_StandardContactEnd;
    gContactCallbacks.process[kContactObjectObject] = ProcessContact<kContactObjectObject>;
    gContactCallbacks.process[kContactObjectMesh] = ProcessContact<kContactObjectMesh>;
    gContactCallbacks.process[kContactObjectParticle] = ProcessContact<kContactObjectParticle>;
    gContactCallbacks.process[kContactParticleParticle] = ProcessContact<kContactParticleParticle>;
    gContactCallbacks.process[kContactParticleMesh] = ProcessContact<kContactParticleMesh>;
    gContactCallbacks.process[kContactParticleRagdoll] = ProcessContact<kContactParticleRagdoll>;
    gContactCallbacks.process[kContactRagdollMesh] = ProcessContact<kContactRagdollMesh>;
}

/*
==============================================================================
Delivery after the update
==============================================================================
*/

// Pushes the script's table of the object (gOLT["o<number>"]), nil when there is none.
void qvx7_PushObjectValue(lua_State *L, const Human *o)
{
    lua_getglobal(L, "gOLT");
    if (!o || !lua_istable(L, -1)) {
        lua_pop(L, 1);
        lua_pushnil(L);
        return;
    }
    char key[16];
    snprintf(key, sizeof key, "o%u", o->index + 1);
    lua_getfield(L, -1, key);
    lua_remove(L, -2);
}

// The call of one record's collision function, run protected as a whole: lookups and the
// script's errors end only this record.
static int CallCollisionFunction(lua_State *L)
{
    const StoredCollision *r = static_cast<const StoredCollision *>(lua_touserdata(L, 1));
    lua_settop(L, 0);
    const int g1 = NewtonBodyGetMaterialGroupID(r->body1);
    const bool firstIsOwner = g1 == gNewtonObjectMaterial || g1 == gNewtonRagdollMaterial;
    const NewtonBody *owner = firstIsOwner ? r->body1 : r->body2;
    const uint32_t ownerId = firstIsOwner ? r->id1 : r->id2;
    Particle *p1 = BodyParticle(r->body1), *p2 = BodyParticle(r->body2);
    Particle *particle = p1 ? p1 : p2;
    // Particles of a system that dies on contact die before the script hears of it; their bodies go.
    if (p1) qvx7_KillParticleOnContact(p1);
    if (p2) qvx7_KillParticleOnContact(p2);
    switch (r->kind) {
    case kContactObjectObject:
        lua_getglobal(L, "coll_obj_obj");
        qvx7_PushObjectValue(L, static_cast<const Human *>(NewtonBodyGetUserData(r->body1)));
        lua_pushnumber(L, r->id1);
        qvx7_PushObjectValue(L, static_cast<const Human *>(NewtonBodyGetUserData(r->body2)));
        lua_pushnumber(L, r->id2);
        break;
    case kContactObjectMesh:
        lua_getglobal(L, "coll_obj_mesh");
        qvx7_PushObjectValue(L, static_cast<const Human *>(NewtonBodyGetUserData(owner)));
        lua_pushnumber(L, ownerId);
        break;
    case kContactRagdollMesh:
        lua_getglobal(L, "coll_obj_mesh");
        qvx7_PushObjectValue(L, RagdollOwner(owner));
        lua_pushnumber(L, ownerId);
        break;
    case kContactObjectParticle:
    case kContactParticleRagdoll:
        lua_getglobal(L, "coll_obj_prtcl");
        qvx7_PushObjectValue(L, r->kind == kContactObjectParticle ? static_cast<const Human *>(NewtonBodyGetUserData(owner)) : RagdollOwner(owner));
        lua_pushnumber(L, ownerId);
        PushSystemName(L, particle);
        break;
    case kContactParticleParticle:
        lua_getglobal(L, "coll_prtcl_prtcl");
        PushSystemName(L, p1);
        PushSystemName(L, p2);
        break;
    case kContactParticleMesh:
        lua_getglobal(L, "coll_prtcl_mesh");
        PushSystemName(L, particle);
        break;
    default:
        return 0;
    }
    qvx7_PushFloats(L, r->position, 3);
    lua_call(L, lua_gettop(L) - 1, 0);
    return 0;
}

static bool InGroupRange(int group) { return group >= 0 && group <= 3; }

void qvx7_SubmitStoredCollision(const StoredCollision *record)
{
    lua_State *L = g_qvx7_LuaState;
    // A destroyed body answers no group: its records never reach the script or the kit again.
    if (!L || !InGroupRange(NewtonBodyGetMaterialGroupID(record->body1)) ||
        !InGroupRange(NewtonBodyGetMaterialGroupID(record->body2)) || record->kind < 1 || record->kind > 7)
        return;
    StoredCollision copy = *record;  // a callback may grow the queue and move it
    if (lua_cpcall(L, CallCollisionFunction, &copy) != 0) lua_pop(L, 1);
}

void qvx7_HandleStoredCollisions(void)
{
    if (levelLoad) {
        gNumActiveCollisions = 0;
        return;
    }
    for (uint32_t i = 0; i < gNumActiveCollisions && i < gMaxCollisionsPerFrame; i++)
        qvx7_SubmitStoredCollision(&gCollisionQueue[i]);
    gNumActiveCollisions = 0;
}

/*
==============================================================================
Disabled pairs
==============================================================================
*/

static bool SamePair(const DisabledCollisionPair *p, uint32_t a, uint32_t b)
{
    return (p->a == a && p->b == b) || (p->a == b && p->b == a);
}

bool qvx7_CollisionDisabled(uint32_t a, uint32_t b)
{
    for (const DisabledCollisionPair *p = gBaseDisabledCollision.next; p; p = p->next)
        if (SamePair(p, a, b)) return true;
    return false;
}

void qvx7_AddDisabledCollision(uint32_t a, uint32_t b)
{
    if (qvx7_CollisionDisabled(a, b)) return;
    DisabledCollisionPair *p = qvx7_AllocateRecords<DisabledCollisionPair>(1, "a disabled collision pair");
    *p = DisabledCollisionPair{a, b, gBaseDisabledCollision.next};
    gBaseDisabledCollision.next = p;
}

void qvx7_RemoveDisabledCollision(uint32_t a, uint32_t b)
{
    for (DisabledCollisionPair *before = &gBaseDisabledCollision; before->next; before = before->next) {
        DisabledCollisionPair *p = before->next;
        if (!SamePair(p, a, b)) continue;
        before->next = p->next;
        free(p);
        return;
    }
}

void qvx7_FreeDisabledCollisions(void)
{
    qvx7_FreeChain(gBaseDisabledCollision.next);
}
