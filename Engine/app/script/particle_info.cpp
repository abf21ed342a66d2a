// setParticle_emitterInfo and getParticle_emitterInfo: a particle system's settings, its start and
// stop, its model and the pushes of its physics particles; setParticleInfo and getParticleInfo: one
// ring slot.
#include "app/script/particle_info.h"

#include <cmath>
#include <cstdio>

#include "app/script/object_info.h"
#include "model/model_records.h"
#include "physics/entity_records.h"
#include "physics/particle_body.h"
#include "physics/physics_globals.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/script_args.h"
#include "scene/groups/group_transforms.h"
#include "scene/particles/particle_system.h"
#include "scene/particles/particle_text.h"

// Key numbers shared with the script side; a script passes these numbers as the second argument of
// the emitter functions and the third of the particle functions. The values are not contiguous, so
// MotionBit and MotionValue only hold for the run 48 to 51.
enum {
    kKeyTexture = 6, kKeyLux = 14, kKeyPosition = 17, kKeyRotation = 18, kKeyName = 19, kKeyTorque = 20,
    kKeyImpulse = 21, kKeyPlay = 26, kKeyStop = 28, kKeySize = 35, kKeyLife = 38, kKeyFade = 39,
    kKeyEmissionRate = 40, kKeySpeed = 41, kKeyArea = 42, kKeySizeVariance = 43, kKeyAmount = 44,
    kKeyAnimation = 45, kKeyWeight = 46, kKeyMove = 48, kKeyExplode = 49, kKeyScale = 50, kKeyRotate = 51,
    kKeyPlane = 52, kKeyVelocity = 57, kKeyForce = 58, kKeyColl = 67, kKeyCount = 74, kKeyDestroy = 78,
    kKeyPerBone = 79, kKeyNoCollision = 80, kKeyFaceCameraX = 86, kKeyFaceCameraY = 87, kKeyFaceCameraZ = 88,
    kKeyKill = 99, kKeyModel = 119,
};

// Pushes x, y and z as three Lua numbers and returns the count that qvx7_PushFloats reports, so a
// getter case can return it as its result count directly.
static int PushVector(lua_State *L, const Vector3 &v)
{
    const float f[3] = {v.x, v.y, v.z};
    return qvx7_PushFloats(L, f, 3);
}

// The motion bit and value field of keys 48 to 51.
static uint32_t MotionBit(int key) { return 1u << (key - kKeyMove); }

// The array order must follow the key order: 48 is moveSpread, 49 explodeSpeed, 50 scaleRate and
// 51 rotateSpeed. For key 50 the index is 2, giving scaleRate, and MotionBit(50) is 4. Any key
// outside 48 to 51 would index outside the array, so callers only pass those four.
static float *MotionValue(ParticleSystem *s, int key)
{
    float *const fields[4] = {&s->moveSpread, &s->explodeSpeed, &s->scaleRate, &s->rotateSpeed};
    return fields[key - kKeyMove];
}

// Any key other than 86 or 87 selects the Z flag, so callers pass only the three face-camera keys.
static uint8_t *FaceCameraFlag(Model *m, int key)
{
    return key == kKeyFaceCameraX ? &m->faceCameraKeepX : key == kKeyFaceCameraY ? &m->faceCameraKeepY : &m->faceCameraKeepZ;
}

/*
==============================================================================
Setter
==============================================================================
*/

// Reads count (at most 3) numbers from argument k into values when all are within the particle
// range; none otherwise, and the call is refused.
static bool ArgParticleNumbers(lua_State *L, int k, float *values, int count)
{
    // Every value is read and checked before anything is written. A bad third value then leaves
    // all three target fields as they were, instead of a half-updated vector.
    float read[3];
    for (int i = 0; i < count; i++) {
        read[i] = qvx7_ArgFloat(L, k + i);
        if (!qvx7_ParticleNumberFits(read[i])) return qvx7_Taken(L, false);
    }
    // Only reached when all values fit, so the write is all-or-nothing. Callers can point values
    // straight at a struct field.
    for (int i = 0; i < count; i++) values[i] = read[i];
    return true;
}

// Goes through qvx7_SetParticleRotation rather than writing s->rotation, so anything that setter
// derives from the angles stays in step.
static void SetRotation(ParticleSystem *s, lua_State *L)
{
    float given[3];
    if (ArgParticleNumbers(L, 3, given, 3)) qvx7_SetParticleRotation(s, given);
}

static void SetSpeed(ParticleSystem *s, lua_State *L)
{
    float speed;
    if (ArgParticleNumbers(L, 3, &speed, 1)) qvx7_SetParticleSpeed(s, speed);
}

static void SetPosition(ParticleSystem *s, lua_State *L)
{
    // The position is written in place. The collision box is rebuilt only when all three numbers
    // were accepted, so a refused call leaves position and box matching.
    if (!ArgParticleNumbers(L, 3, &s->position.x, 3)) return;
    qvx7_GetAABBAroundPoint(s->position.x, s->position.y, s->position.z, 0.2f, s->entity->boxMin, s->entity->boxMax);
}

static void AddImpulse(ParticleSystem *s, lua_State *L)
{
    float pointAndChange[6];
    // Six finite numbers are needed: the point at arguments 3 to 5 and the velocity change at 6 to
    // 8. A system without a model gets no impulse.
    if (!s->model || !qvx7_ArgFiniteFloats(L, 3, pointAndChange, 6)) return;
    const float *p = pointAndChange, *v = pointAndChange + 3;
    for (int32_t i = 0; i < s->liveCount; i++) {
        // Walks the live range through drawOrder. Particles that are dead or have no physics body
        // are skipped, so only bodied, living particles are pushed.
        Particle &particle = s->particles[s->drawOrder[qvx7_ParticleSlot(s, i)]];
        if (particle.alive && particle.hasBody) NewtonAddBodyImpulse(particle.body, v, p);
    }
}

// Key 79: with a model, the next bone wraps within the bone count (0 for a model of the root bone
// only), and the bones are drawn only when particles do not show one bone each.
static void SetPerBone(ParticleSystem *s, lua_State *L)
{
    s->perBone = qvx7_ArgFlag(L, 3);
    Model *m = s->model;
    if (!m) return;
    // trunc drops any fraction before the bone number is reduced to 32 bits.
    const double n = trunc(qvx7_ArgNumber(L, 4));
    // fmod by 2^32 keeps the value within int64 range before the casts. A negative number wraps as
    // unsigned, so -1 becomes 4294967295. NaN or infinity gives 0.
    const uint32_t bone = std::isfinite(n) ? (uint32_t)(int64_t)fmod(n, 4294967296.0) : 0;
    // With 5 bones, an argument of 7 gives 7 % 5 = 2. The zero check avoids a division by zero for
    // a model that has only its root bone.
    s->nextBone = m->numBones ? (int32_t)(bone % m->numBones) : 0;
    // Visits bones 0 through numBones, the root included. Bone visibility is the opposite of
    // perBone.
    for (uint32_t b = 0; m->bones && b <= m->numBones; b++) m->bones[b].visible = !s->perBone;
}

static void Kill(ParticleSystem *s)
{
    for (int32_t i = 0; i < s->liveCount; i++) {
        // Every particle in the live range is marked dead and loses its physics body. liveCount
        // itself is not changed here.
        Particle &p = s->particles[qvx7_ParticleSlot(s, i)];
        qvx7_DestroyParticleBody(&p);
        p.alive = 0;
    }
}

// Argument 1 is the handle and argument 2 the key; values start at argument 3, or at 4 for keys
// whose argument 3 is an on/off flag. An unknown key is reported as refused.
static void SetKey(ParticleSystem *s, lua_State *L, int key)
{
    switch (key) {
    case kKeyTexture: qvx7_SetParticleTexture(s, qvx7_ArgText(L, 3)); return;
    case kKeyLux: s->lux = qvx7_ArgFlag(L, 3); return;
    case kKeyPosition: SetPosition(s, L); return;
    case kKeyRotation: SetRotation(s, L); return;
    case kKeyName:
        if (const char *name = qvx7_ArgName(L, 3)) qvx7_RenameParticleSystem(s, name);
        return;
    case kKeyTorque: ArgParticleNumbers(L, 3, &s->torque.x, 3); return;
    case kKeyImpulse: AddImpulse(s, L); return;
    case kKeyPlay: qvx7_StartParticleSystem(s); return;
    case kKeyStop: s->emitting = 0; return;
    case kKeySize: ArgParticleNumbers(L, 3, &s->size, 1); return;
    case kKeyLife: qvx7_SetParticleLife(s, qvx7_ArgFloat(L, 3)); return;
    case kKeyFade: qvx7_SetParticleFade(s, qvx7_ArgFloat(L, 3)); return;
    case kKeyEmissionRate: {
        // Starts from the current interval so a refused value leaves nothing to apply; the new one
        // goes through qvx7_SetParticleEmissionInterval, not a plain store.
        float interval = s->emissionInterval;
        if (ArgParticleNumbers(L, 3, &interval, 1)) qvx7_SetParticleEmissionInterval(s, interval);
        return;
    }
    case kKeySpeed: SetSpeed(s, L); return;
    case kKeyArea: ArgParticleNumbers(L, 3, &s->area, 1); return;
    case kKeySizeVariance: ArgParticleNumbers(L, 3, &s->sizeVariance, 1); return;
    case kKeyAmount: s->amount = qvx7_ArgInt(L, 3); return;
    case kKeyAnimation:
        // Turning animation on needs a valid frame time at argument 4, or nothing changes. Turning
        // it off skips that read and keeps the old frame time.
        if (qvx7_ArgFlag(L, 3) && !ArgParticleNumbers(L, 4, &s->animFrameTime, 1)) return;
        s->animated = qvx7_ArgFlag(L, 3);
        return;
    case kKeyWeight: ArgParticleNumbers(L, 3, &s->weight, 1); return;
    case kKeyMove:
    case kKeyExplode:
    case kKeyScale:
    case kKeyRotate:
        // A false flag clears the bit and keeps the stored value, which the getter still returns
        // alongside false.
        if (!qvx7_ArgFlag(L, 3)) {
            s->motionFlags &= ~MotionBit(key);
            return;
        }
        // The bit is set only after the value at argument 4 is accepted, so a refused value leaves
        // the motion off if it was off.
        if (ArgParticleNumbers(L, 4, MotionValue(s, key), 1)) s->motionFlags |= MotionBit(key);
        return;
    case kKeyPlane:
        // Same pattern as animation: plane angles at arguments 4 to 6 must be accepted before the
        // flag can turn on.
        if (qvx7_ArgFlag(L, 3) && !ArgParticleNumbers(L, 4, &s->planeAngles.x, 3)) return;
        s->planeOriented = qvx7_ArgFlag(L, 3);
        return;
    case kKeyVelocity: ArgParticleNumbers(L, 3, &s->addedVelocity.x, 3); return;
    case kKeyForce: ArgParticleNumbers(L, 3, &s->force.x, 3); return;
    case kKeyColl: s->entity->collides = qvx7_ArgFlag(L, 3); return;
    case kKeyDestroy: s->destroyOnContact = qvx7_ArgFlag(L, 3); return;
    case kKeyPerBone: SetPerBone(s, L); return;
    case kKeyNoCollision: qvx7_SetNoCollisionPair(L, s->entity->id); return;
    case kKeyFaceCameraX:
    case kKeyFaceCameraY:
    case kKeyFaceCameraZ:
        // Without a model there are no face-camera flags, and the call does nothing.
        if (s->model) *FaceCameraFlag(s->model, key) = qvx7_ArgFlag(L, 3);
        return;
    case kKeyKill: Kill(s); return;
    case kKeyModel: qvx7_SetParticleModel(s, qvx7_ArgText(L, 3)); return;
    default: qvx7_NoteRefusedCall(L); return;
    }
}

int l_setParticle_emitterInfo(lua_State *L)
{
    // The handle must name a living particle system; the key is read only after that lookup
    // succeeds.
    ParticleSystem *s = qvx7_Found(L, qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 1)));
    if (s) SetKey(s, L, qvx7_ArgInt(L, 2));
    return 0;
}

/*
==============================================================================
Getter
==============================================================================
*/

static int GetKey(ParticleSystem *s, lua_State *L, int key)
{
    switch (key) {
    case kKeyTexture:
        // A system with no texture yields an empty string rather than a stale name.
        lua_pushstring(L, s->texture ? s->textureName : "");
        return 1;
    case kKeyLux: return qvx7_PushFlag(L, s->lux);
    case kKeyPosition: return PushVector(L, s->position);
    case kKeyRotation: return PushVector(L, s->rotation);
    case kKeyName:
        lua_pushstring(L, s->name);
        return 1;
    case kKeyTorque: return PushVector(L, s->torque);
    case kKeySize: return qvx7_PushReal(L, s->size);
    // Life and fade are held in thousandths, so a stored 2500 reads back as 2.5.
    case kKeyLife: return qvx7_PushReal(L, s->life / 1000.0);
    case kKeyFade: return qvx7_PushReal(L, s->fade / 1000.0);
    case kKeyEmissionRate: return qvx7_PushReal(L, s->emissionInterval);
    case kKeySpeed: return qvx7_PushReal(L, s->speed);
    case kKeyArea: return qvx7_PushReal(L, s->area);
    case kKeySizeVariance: return qvx7_PushReal(L, s->sizeVariance);
    case kKeyAmount: return qvx7_PushReal(L, s->amount);
    case kKeyAnimation:
        lua_pushboolean(L, s->animated);
        // One value when off and two when on, so a script must check the boolean before using a
        // second result.
        if (!s->animated) return 1;
        qvx7_PushReal(L, s->animFrameTime);
        return 2;
    case kKeyWeight: return qvx7_PushReal(L, s->weight);
    case kKeyMove:
    case kKeyExplode:
    case kKeyScale:
    case kKeyRotate:
        // Both the bit and the value are returned whatever the bit's state, since the setter keeps
        // the value when turning the motion off.
        lua_pushboolean(L, (s->motionFlags & MotionBit(key)) != 0);
        qvx7_PushReal(L, *MotionValue(s, key));
        return 2;
    case kKeyPlane:
        lua_pushboolean(L, s->planeOriented);
        // The boolean plus three angles, four results in all, pushed even when the plane is off.
        return 1 + PushVector(L, s->planeAngles);
    case kKeyVelocity: return PushVector(L, s->addedVelocity);
    case kKeyForce: return PushVector(L, s->force);
    case kKeyColl: return qvx7_PushFlag(L, s->entity->collides);
    // Reports liveCount, the same bound that NumberedParticle accepts for particle numbers.
    case kKeyCount: return qvx7_PushReal(L, s->liveCount);
    case kKeyDestroy: return qvx7_PushFlag(L, s->destroyOnContact);
    case kKeyPerBone:
        lua_pushboolean(L, s->perBone);
        lua_pushnumber(L, s->nextBone);
        return 2;
    case kKeyFaceCameraX:
    case kKeyFaceCameraY:
    // Reads false for a system without a model, matching the setter, which ignores these keys
    // then.
    case kKeyFaceCameraZ: return qvx7_PushFlag(L, s->model && *FaceCameraFlag(s->model, key));
    case kKeyModel: {
        if (!s->model) {
            lua_pushnil(L);
            return 1;
        }
        // Sized for a folder part plus a name; sizeof path is passed so qvx7_ParticleModelPath
        // knows its room.
        char path[kParticlePathRoom + kParticleNameRoom];
        qvx7_ParticleModelPath(s, path, sizeof path);
        lua_pushstring(L, path);
        return 1;
    }
    // Unknown keys, and the action-only keys such as impulse, play, stop and kill, return no
    // values.
    default: return 0;
    }
}

int l_getParticle_emitterInfo(lua_State *L)
{
    // Unlike the setter, the lookup is not passed through qvx7_Found, so a dead handle just yields
    // no values.
    ParticleSystem *s = qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 1));
    return s ? GetKey(s, L, qvx7_ArgInt(L, 2)) : 0;
}

/*
==============================================================================
Single particles
==============================================================================
*/

// The particle that number n (1 to liveCount) names, counted from the tail; null for any other.
static Particle *NumberedParticle(lua_State *L)
{
    ParticleSystem *s = qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 1));
    // A non-numeric argument 2 names no particle.
    if (!s || !lua_isnumber(L, 2)) return nullptr;
    const double n = lua_tonumber(L, 2);
    // Written as a negated test so that NaN, which fails every comparison, is rejected too. A
    // fraction such as 2.7 passes and is truncated to 2 below.
    if (!(n >= 1 && n <= s->liveCount)) return nullptr;
    // Number n maps to position n - 1 of the live range, turned into a storage slot by
    // qvx7_ParticleSlot.
    return &s->particles[qvx7_ParticleSlot(s, (int32_t)n - 1)];
}

int l_getParticleInfo(lua_State *L)
{
    const Particle *p = NumberedParticle(L);
    if (!p) return 0;
    switch (qvx7_ArgInt(L, 3)) {
    case kKeyPosition: return PushVector(L, p->position);
    // Remaining milliseconds are life minus the time since birth, using unsigned clock arithmetic.
    // With life 3000, birth 1000 and a current time of 2500, this gives 1500 and reads 1.5.
    case kKeyLife: return qvx7_PushReal(L, 0.001 * (uint32_t)((uint32_t)p->life - (gCurrentTime - p->birthTime)));
    default:
        lua_pushnil(L);
        return 1;
    }
}

int l_setParticleInfo(lua_State *L)
{
    Particle *p = NumberedParticle(L);
    if (!p || qvx7_ArgInt(L, 3) != kKeyLife) return 0;
    // Seconds become milliseconds. The next lines clamp to the uint32 range, and NaN fails t > 0
    // so it becomes 0.
    double t = 1000.0 * qvx7_ArgNumber(L, 4);
    if (!(t > 0)) t = 0;
    if (t > 4294967295.0) t = 4294967295.0;
    const uint32_t left = (uint32_t)t;
    // A negative life is treated as unset: the request becomes the whole life, starting now.
    if (p->life < 0) {
        p->life = (int32_t)left;
        p->birthTime = gCurrentTime;
    } else {
        // Moves the birth so that life minus elapsed time equals the request. With life 3000, time
        // 5000 and 1000 left, birth becomes 3000, and 3000 - (5000 - 3000) gives 1000. The
        // unsigned wrap lets the birth move ahead of the clock.
        p->birthTime = gCurrentTime + left - (uint32_t)p->life;
    }
    return 0;
}
