// Contacts: the begin filter, the queue that the process callbacks fill during a world update,
// its delivery to the scripts' collision functions afterwards, and the disabled entity pairs.
#pragma once

#include <cstdint>

struct NewtonBody;
struct NewtonMaterial;
struct NewtonContact;
struct Human;
struct lua_State;

enum ContactKind : uint32_t {
    kContactObjectObject = 1,
    kContactObjectMesh = 2,
    kContactObjectParticle = 3,
    kContactParticleParticle = 4,
    kContactParticleMesh = 5,
    kContactParticleRagdoll = 6,
    kContactRagdollMesh = 7,
};

// One queued contact. Material and contact handles live only inside the update, so the
// collision ids and the position are captured when the contact is queued.
struct StoredCollision {
    const NewtonBody *body1;
    const NewtonBody *body2;
    uint32_t id1, id2;          // the bodies' collision ids (bone index, 100 for a tyre, else 0)
    float position[3];
    float normal[3];
    uint32_t kind;              // ContactKind
};

// A pair of entity ids whose bodies never collide; (a, b) also disables (b, a).
struct DisabledCollisionPair {
    uint32_t a, b;
    DisabledCollisionPair *next;
};

enum { gMaxCollisionsPerFrame = 2048 };

// Start-up: an empty queue with room for 64 records (a queue that exists is freed first).
void qvx7_MakeCollisionQueue(void);

int qvx7_StandardContactBegin(const NewtonMaterial *material, const NewtonBody *body1, const NewtonBody *body2);
void qvx7_StandardContactEnd(const NewtonMaterial *material);
// Fills the contact callback table of the world module: the begin filter, the end and one
// process callback per kind.
void qvx7_InstallContactCallbacks(void);

// Delivers the queue in order, at most 2048 records, none while a level loads, then empties it.
// The count is re-read before every record, so a callback that drops the queue ends the delivery.
void qvx7_HandleStoredCollisions(void);
// Delivers one record; records naming a body that no longer exists are skipped.
void qvx7_SubmitStoredCollision(const StoredCollision *record);
// Pushes the script's value of the object, gOLT["o<number>"]; nil for none or when gOLT is no table.
void qvx7_PushObjectValue(lua_State *L, const Human *object);

bool qvx7_CollisionDisabled(uint32_t a, uint32_t b);
void qvx7_AddDisabledCollision(uint32_t a, uint32_t b);
void qvx7_RemoveDisabledCollision(uint32_t a, uint32_t b);
// The scene clear: every pair goes.
void qvx7_FreeDisabledCollisions(void);
