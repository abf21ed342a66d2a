// The particle update of every pass and the emission of single particles.
#include <cmath>

#include "model/model_records.h"
#include "physics/particle_body.h"
#include "runtime/app_globals.h"
#include "runtime/loop/game_clock.h"
#include "runtime/loop/loop_globals.h"
#include "runtime/lua/script_args.h"
#include "runtime/math/math_random.h"
#include "runtime/math/math_rotate.h"
#include "runtime/shell/shell.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_globals.h"

enum { kMaxEmissionsPerPass = 1024, kLookBackSlots = 25 };

static float Age(const Particle *p) { return (float)(gCurrentTime - p->birthTime) / 1000.0f; }

// A spread draw: -100 to 99 from one value of the generator.
static int32_t SpreadDraw(void)
{
    const int32_t r = (int32_t)MyRandom();
    const int32_t m = r % 200;
    return (m < 0 ? -m : m) - 100;
}

// The quad's texture coordinates for the grid cell whose top edge is at `top`.
static void SetTileCoords(Particle *p, float left, float top, float cu, float cv)
{
    const float uv[8] = {left, top, left + cu, top, left + cu, top - cv, left, top - cv};
    for (int k = 0; k < 8; k++) p->texCoords[k] = uv[k];
}

// The animation frame: the age in frame times, wrapped into the grid; frame 0 for a frame time at or
// below 0. Computed in double, so no frame count overflows the conversion.
static int32_t AnimationFrame(const ParticleSystem *s, const Particle *p)
{
    if (!(s->animFrameTime > 0)) return 0;
    const double cells = (double)qvx7_ParticleGridColumns(s) * qvx7_ParticleGridRows(s);
    const double frames = trunc((double)(gCurrentTime - p->birthTime) * 0.001 / s->animFrameTime);
    return (int32_t)fmod(frames, cells);
}

/*
==============================================================================
The update
==============================================================================
*/

// Whether a particle may be at the place: within the world's reach on every axis. A particle whose
// place would be beyond it, at its birth or after a step, ends its life instead, as one that lived
// out its time: nothing is drawn, read back or simulated out there.
static bool PlaceWithinReach(const Vector3 &v)
{
    return qvx7_CameraTakesPlace(v.x, v.y, v.z);
}

static bool EndLife(Particle *p)
{
    p->alive = 0;
    qvx7_DestroyParticleBody(p);
    return true;
}

// Advances one living particle; true when it died. One whose step would take it beyond the world's
// reach dies at its last place.
static bool UpdateParticle(ParticleSystem *s, Particle *p)
{
    const float age = Age(p);
    Vector3 place = p->position;
    place.y -= 0.625f * 4.905f * age * age * p->weight;
    const float dt = (float)(gCurrentTime - p->lastUpdate) / 1000.0f;
    if (s->motionFlags & kParticleRotate)
        place = qvx7_RotateVectorArbitrary(place, s->position, p->velocity, 90.0f * s->rotateSpeed * dt);
    if ((s->motionFlags & (kParticleMove | kParticleExplode)) && !s->model) {
        place.x += p->velocity.x * dt;
        place.y += p->velocity.y * dt;
        place.z += p->velocity.z * dt;
    }
    if (!PlaceWithinReach(place)) return EndLife(p);
    p->position = place;
    p->lastUpdate = gCurrentTime;
    if (s->motionFlags & kParticleScale) {
        const float size = p->baseSize * (1 + age * s->scaleRate);
        p->size = size > p->maxSize ? p->maxSize : size;
    }
    if (p->size < 0) p->size = 0;
    if (s->animated) {
        const int32_t columns = qvx7_ParticleGridColumns(s);
        const float cu = 1.0f / columns, cv = 1.0f / qvx7_ParticleGridRows(s);
        const int32_t frame = AnimationFrame(s, p);
        p->animFrame = frame;
        SetTileCoords(p, cu * (float)(frame % columns), cv * (float)(frame / columns + 1), cu, cv);
    }
    const uint32_t ageMs = gCurrentTime - p->birthTime;
    if (!p->fading && s->fade != 0 && ageMs >= (uint32_t)((int64_t)p->life - s->fade)) p->fading = 1;
    if (p->life >= 0 && ageMs >= (uint32_t)p->life) return EndLife(p);
    return false;
}

static bool AmountReached(const ParticleSystem *s) { return s->amount >= 0 && s->emittedCount >= s->amount; }

// While nothing is emitted (a rate of 0, the amount reached, stopped) the emission clock keeps up
// with the game clock, so that what is owed once emission resumes counts from then, not from the
// last emission. A clock that stands or went back leaves it where it is.
static void ClockFollowsNow(ParticleSystem *s)
{
    if ((int32_t)(gCurrentTime - s->emissionClock) <= 0) return;
    s->emissionClock = gCurrentTime;
    s->emissionClockFraction = 0;
}

// A new interval applies from now on: the clock keeps only the part of an interval owed under the
// old one, as the same part of the new one, so no time already passed is owed at the new rate.
void qvx7_SetParticleEmissionInterval(ParticleSystem *s, float interval)
{
    const double oldMs = 1000.0f * s->emissionInterval, newMs = 1000.0f * interval;
    const int32_t sinceClock = (int32_t)(gCurrentTime - s->emissionClock);
    const double owedMs = (double)sinceClock - s->emissionClockFraction;
    const double part = oldMs > 0 && owedMs > 0 ? fmod(owedMs, oldMs) / oldMs : 0;
    s->emissionInterval = interval;
    const double backMs = part * newMs;
    if (sinceClock < 0 || !(backMs >= 0 && backMs < 2147483648.0)) return;
    const double whole = ceil(backMs);
    s->emissionClock = gCurrentTime - (uint32_t)whole;
    s->emissionClockFraction = whole - backMs;
}

// The emissions owed since the emission clock, at most 1024 per pass and what the amount has left; the
// clock passes all that was owed. A pass of a sped clock is many seconds of game time long, and owes
// that many seconds' particles. The clock moves by exactly the emissions counted, its fraction of a
// millisecond kept, so what is left is less than one interval: a clock that stands still or goes back
// owes nothing, and an interval under a millisecond is not owed twice.
static void EmitDue(ParticleSystem *s)
{
    // The interval in ms as a float, so that one given in decimals (0.1 s) divides a whole count of
    // ms (1600) exactly.
    const double intervalMs = 1000.0f * s->emissionInterval;
    const double owedMs = (double)(uint32_t)(gCurrentTime - s->emissionClock) - s->emissionClockFraction;
    double n = trunc(owedMs / intervalMs);
    if (n == 0 || std::isnan(n)) return;
    const double advance = s->emissionClockFraction + intervalMs * n;
    const double whole = floor(advance);
    if (whole > -4294967296.0 && whole < 4294967296.0) {
        s->emissionClock += (uint32_t)(int64_t)whole;
        s->emissionClockFraction = advance - whole;
    }
    if (n > kMaxEmissionsPerPass) n = kMaxEmissionsPerPass;
    if (s->amount >= 0 && n > (double)s->amount - s->emittedCount) n = (double)s->amount - s->emittedCount;
    for (int32_t k = 0; k < n; k++) qvx7_EmitParticle(s);
}

// Once a particle died: the drawing order starts afresh and the tail moves past the dead slots.
static void RetireDeadSlots(ParticleSystem *s)
{
    for (uint32_t i = 0; i < kParticleRingSize; i++) s->drawOrder[i] = i;
    while (!s->particles[s->ringTail].alive && s->liveCount >= 1) {
        s->liveCount--;
        s->ringTail = (s->ringTail + 1) % kParticleRingSize;
    }
}

static void UpdateSystem(ParticleSystem *s)
{
    bool died = false;
    // A counted slot may hold one that ended between passes (at its birth, or on a contact): it
    // retires as one that dies now does.
    for (int32_t i = 0; i < s->liveCount; i++) {
        Particle *p = &s->particles[qvx7_ParticleSlot(s, i)];
        if (!p->alive || UpdateParticle(s, p)) died = true;
    }
    if (s->emitting && s->emissionInterval != 0 && !AmountReached(s)) EmitDue(s);
    else ClockFollowsNow(s);
    if (s->amount >= 0 && s->liveCount == 0) s->emitting = 0;
    if (died) RetireDeadSlots(s);
}

// The stamps go back with the clock, so no age or emission owed goes negative or wraps round the
// unsigned clock.
void qvx7_ParticlesFollowClockBack(void)
{
    const uint32_t back = qvx7_PassBack();
    if (back == 0) return;
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next) {
        s->startTime -= back;
        s->emissionClock -= back;
        for (Particle &p : s->particles) {
            p.birthTime -= back;
            p.lastUpdate -= back;
        }
    }
}

void qvx7_Particle_idle(void)
{
    for (ParticleSystem *s = baseParticleSystem->next; s; s = s->next) UpdateSystem(s);
}

/*
==============================================================================
Emission
==============================================================================
*/

// A billboard particle is not born where a living one of the last 25 slots already is.
static bool PlaceTaken(const ParticleSystem *s, int32_t slot, const Vector3 &candidate)
{
    for (int32_t back = 1; back <= kLookBackSlots; back++) {
        const Particle &p = s->particles[(slot - back + kParticleRingSize) % kParticleRingSize];
        if (!p.alive) return false;
        if (fabsf(p.position.x - candidate.x) < 0.0005f && fabsf(p.position.y - candidate.y) < 0.0005f &&
            fabsf(p.position.z - candidate.z) < 0.0005f)
            return true;
    }
    return false;
}

static void SetRandomTile(const ParticleSystem *s, Particle *p)
{
    const int32_t columns = qvx7_ParticleGridColumns(s), rows = qvx7_ParticleGridRows(s);
    const float cu = 1.0f / columns, cv = 1.0f / rows;
    const uint32_t column = qvx7_RANROT_rand() % (uint32_t)columns;
    const uint32_t row = qvx7_RANROT_rand() % (uint32_t)rows + 1;
    SetTileCoords(p, cu * (float)column, cv * (float)row, cu, cv);
}

static void SetStartVelocity(const ParticleSystem *s, Particle *p)
{
    if (s->motionFlags & kParticleMove) {
        const float a = s->moveSpread * SpreadDraw() / 100.0f;
        const float b = s->moveSpread * SpreadDraw() / 100.0f;
        const float c = s->moveSpread * SpreadDraw() / 100.0f;
        p->velocity = qvx7_RotateVector(p->velocity, Vector3{0, 0, 0}, a, b, c);
    }
    if (s->motionFlags & kParticleExplode) {
        Vector3 v;
        v.x = SpreadDraw() / 100.0f;
        v.y = SpreadDraw() / 100.0f;
        v.z = SpreadDraw() / 100.0f;
        float d = sqrtf(v.x * v.x + v.y * v.y + v.z * v.z);
        if (d == 0) d = 1;
        p->velocity = {s->explodeSpeed * v.x / d, s->explodeSpeed * v.y / d, s->explodeSpeed * v.z / d};
    }
}

void qvx7_EmitParticle(ParticleSystem *s)
{
    const int32_t slot = s->ringHead;
    Vector3 candidate;
    candidate.x = s->position.x + s->area * (SpreadDraw() / 100.0f);
    candidate.y = s->position.y + s->area * (SpreadDraw() / 100.0f);
    candidate.z = s->position.z + s->area * (SpreadDraw() / 100.0f);
    if (!s->model && PlaceTaken(s, slot, candidate)) return;
    // Born beyond the world's reach, it ends its life at once: counted as emitted, it takes no slot.
    if (!PlaceWithinReach(candidate)) {
        s->emittedCount++;
        return;
    }
    s->ringHead = (s->ringHead + 1) % kParticleRingSize;
    Particle *p = &s->particles[slot];
    if (p->alive) {
        s->liveCount--;
        qvx7_DestroyParticleBody(p);
    }
    p->alive = 1;
    p->system = s;
    p->birthTime = p->lastUpdate = gCurrentTime;
    p->weight = s->weight;
    p->velocity = s->emitVelocity;
    p->life = s->life;
    if (s->planeOriented) {
        const Vector3 origin = {0, 0, 0};
        p->planeUp = qvx7_RotateVector(Vector3{0, 1, 0}, origin, s->planeAngles.x, s->planeAngles.y, s->planeAngles.z);
        p->planeRight = qvx7_RotateVector(Vector3{1, 0, 0}, origin, s->planeAngles.x, s->planeAngles.y, s->planeAngles.z);
    }
    SetRandomTile(s, p);
    if (s->animated) p->animFrame = 0;
    const float size = 0.5f * (s->size + s->sizeVariance * SpreadDraw() / 100.0f);
    p->size = size < 0 ? 0 : size;
    p->maxSize = s->sizeMax;
    p->baseSize = p->size;
    p->fading = 0;
    if (s->model && s->perBone) {
        p->bone = s->nextBone;
        s->nextBone = (int32_t)(((int64_t)s->nextBone + 1) % ((int64_t)s->model->numBones + 1));
    }
    s->liveCount++;
    if (s->liveCount > kParticleRingSize) s->liveCount = kParticleRingSize;
    s->emittedCount++;
    SetStartVelocity(s, p);
    p->position = candidate;
    if (s->model) {
        // A body the physics refuses the particle's place would be elsewhere: the particle ends.
        if (!qvx7_ParticleCreateNewtonBody(p)) EndLife(p);
    } else {
        p->velocity.x += s->addedVelocity.x;
        p->velocity.y += s->addedVelocity.y;
        p->velocity.z += s->addedVelocity.z;
    }
}

void qvx7_StartParticleSystem(ParticleSystem *s)
{
    s->emitting = 1;
    s->startTime = gCurrentTime - (uint32_t)qvx7_SaturateToInt32(1000.0 * s->emissionInterval);
    s->emissionClock = s->startTime;
    s->emissionClockFraction = 0;
    s->emittedCount = 0;
    if (s->amount > kParticleRingSize) s->amount = kParticleRingSize;
    if (s->emissionInterval != 0) return;
    for (int32_t k = 0; k < s->amount; k++) qvx7_EmitParticle(s);
    s->emitting = 0;
}
