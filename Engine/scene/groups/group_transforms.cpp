// Group transforms: positions, centroids, moves, turns and boxes of a group's member entries.
#include "scene/groups/group_transforms.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "model/bones/bone_posing.h"
#include "model/model_records.h"
#include "model/particle_records.h"
#include "physics/entity_matrix.h"
#include "physics/object_body.h"
#include "runtime/app_globals.h"
#include "runtime/math/math_angles.h"
#include "runtime/math/math_quaternion.h"
#include "runtime/math/math_rotate.h"
#include "runtime/math/math_scalar.h"
#include "scene/particles/particle_text.h"
#include "scene/scene_globals.h"
#include "scene/sound/sound_emitters.h"

static bool TakesPart(const Entity &e, bool selectedOnly)
{
    return !selectedOnly || e.selected;
}

// The object of an object entry, or none when its index names no object.
static Human *EntryObject(const Entity &e)
{
    return e.kind == kEntityObject && e.index < gNumObjects ? &gObjects[e.index] : nullptr;
}

static ParticleSystem *EntrySystem(const Entity &e)
{
    return e.kind == kEntityParticleEmitter ? static_cast<ParticleSystem *>(e.link) : nullptr;
}

static SoundEmitter *EntryEmitter(const Entity &e)
{
    return e.kind == kEntitySoundEmitter ? static_cast<SoundEmitter *>(e.link) : nullptr;
}

// The emitter's source follows it only while it has a sample.
static void PlaceEmitter(SoundEmitter *s, Vector3 p)
{
    if (s->sample != -1) qvx7_SetSoundEmitterPosition(s, p.x, p.y, p.z);
    else s->position = p;
}

static void PointBox(Entity &e, Vector3 p)
{
    qvx7_GetAABBAroundPoint(p.x, p.y, p.z, 0.2f, e.boxMin, e.boxMax);
}

static bool LightEntry(const Entity &e)
{
    return e.kind == kEntityLight && e.light >= 0 && e.light < kNumLights;
}

// An object, light, particle system or sound emitter: a thing with a place of its own.
static bool HasPlace(const Entity &e)
{
    return EntryObject(e) || LightEntry(e) || EntrySystem(e) || EntryEmitter(e);
}

static void LightBox(Entity &e)
{
    const float *p = LightPositions[e.light];
    PointBox(e, {p[0], p[1], p[2]});
}

static void ModelBox(Entity &e, const Human *o)
{
    qvx7_PoseForReading();
    for (int k = 0; k < 3; k++) {
        e.boxMin[k] = o->model->boxMin[k];
        e.boxMax[k] = o->model->boxMax[k];
    }
}

void qvx7_UpdateLightEntryBox(int light)
{
    if (light >= 0 && light < kNumLights && (uint32_t)light < gAllEntities.count) LightBox(gAllEntities.members[light]);
}

// GL lights a positional light from x/w, y/w, z/w, so a tiny w would carry it far past the world.
static bool LightWTakesPlace(const float position[4])
{
    const float w = position[3];
    return qvx7_ZeroOrNormal(w) && (w == 0 || qvx7_CameraTakesPlace(position[0] / w, position[1] / w, position[2] / w));
}

// The one rule for a light's place, whichever route moves it: within reach, and lit within reach.
static bool LightTakesPlace(const float position[4])
{
    return qvx7_CameraTakesPlace(position[0], position[1], position[2]) && LightWTakesPlace(position);
}

bool qvx7_PlaceLight(int light, const float position[4])
{
    if (light < 0 || light >= kNumLights || !LightTakesPlace(position)) return false;
    memcpy(LightPositions[light], position, sizeof LightPositions[light]);
    qvx7_UpdateLightEntryBox(light);
    return true;
}

void qvx7_GetAABBAroundPoint(float x, float y, float z, float size, float boxMin[3], float boxMax[3])
{
    const float p[3] = {x, y, z};
    for (int k = 0; k < 3; k++) {
        boxMin[k] = p[k] - size / 2;
        boxMax[k] = p[k] + size / 2;
    }
}

/*
==============================================================================
Positions and centroids
==============================================================================
*/

Vector3 qvx7_GetEntityPosition(const Entity &e)
{
    if (e.kind == kEntityCamera) return gPlayerPos[0];
    if (const Human *o = EntryObject(e)) return {o->position[0], o->position[1], o->position[2]};
    if (LightEntry(e)) return {LightPositions[e.light][0], LightPositions[e.light][1], LightPositions[e.light][2]};
    if (const ParticleSystem *s = EntrySystem(e)) return s->position;
    if (const SoundEmitter *s = EntryEmitter(e)) return s->position;
    if (e.kind == kEntityGroup) return qvx7_GetEntitiesCentroid(qvx7_EntityGroup(e), false);
    return {0, 0, 0};
}

void qvx7_SetEntityPosition(Entity &e, float x, float y, float z)
{
    if (EntryEmitter(e) && !qvx7_CameraTakesPlace(x, y, z)) return;
    if (e.kind == kEntityCamera) {
        qvx7_PlaceCamera(x, y, z);
    } else if (Human *o = EntryObject(e)) {
        const ObjectBodyState before = qvx7_ObjectBodyStateOf(o);
        o->position[0] = x, o->position[1] = y, o->position[2] = z;
        qvx7_SetEntityMatrixFromAnglesAndPos(&e);
        qvx7_WakeObjectBodyWhenChanged(o, before);
    } else if (LightEntry(e)) {
        const float p[4] = {x, y, z, LightPositions[e.light][3]};
        if (qvx7_PlaceLight(e.light, p)) LightBox(e);
    } else if (ParticleSystem *s = EntrySystem(e)) {
        s->position = {x, y, z};
    } else if (SoundEmitter *s = EntryEmitter(e)) {
        PlaceEmitter(s, {x, y, z});
        PointBox(e, s->position);
    } else if (e.kind == kEntityGroup) {
        qvx7_SetGroupPosition(qvx7_EntityGroup(e), x, y, z, false);
    }
}

// Summed in double: a mean of floats is a float, though their float sum may pass the largest.
static void AddCentroid(const Group *group, double sum[3], int &count, bool selectedOnly)
{
    for (uint32_t i = 0; i < group->count; i++) {
        const Entity &e = group->members[i];
        if (!TakesPart(e, selectedOnly) || e.kind == kEntityCamera) continue;
        if (e.kind == kEntityGroup) {
            AddCentroid(qvx7_EntityGroup(e), sum, count, selectedOnly);
            continue;
        }
        if (!HasPlace(e)) continue;
        const Vector3 p = qvx7_GetEntityPosition(e);
        sum[0] += p.x, sum[1] += p.y, sum[2] += p.z;
        count++;
    }
}

Vector3 qvx7_GetEntitiesCentroid(const Group *group, bool selectedOnly)
{
    double sum[3] = {0, 0, 0};
    int count = 0;
    AddCentroid(group, sum, count, selectedOnly);
    if (count == 0) return {0, 0, 0};
    return {(float)(sum[0] / count), (float)(sum[1] / count), (float)(sum[2] / count)};
}

/*
==============================================================================
Whether a move or turn fits
==============================================================================
*/

// A move by d, or a turn about c by the angles (d is 0 then).
struct Motion {
    bool turn;
    double d[3];
    Vector3 c;
    const float *angles;
};

// A place a move or turn gives a member, as a float: a sum too small for a normal float is 0, as a
// script's own number is, so no member keeps a subnormal place (nor a saved level one).
static float HeldPlace(double p) { return (float)qvx7_FlushedSubnormal(p); }

static float Moved(float p, double d) { return HeldPlace(p + d); }

// Whether the entry's thing can be at p: a place a float holds, for an object one its body takes,
// for the camera or a sound emitter one within the world's reach, for a light one its own w also lights
// within reach, for a particle system one
// within the particle range (its living particles turn about it, so a far system would carry them past
// the largest float).
static bool EntryTakesPlace(const Entity &e, const double p[3])
{
    for (int k = 0; k < 3; k++)
        if (!(std::fabs(p[k]) <= FLT_MAX)) return false;
    const float f[3] = {(float)p[0], (float)p[1], (float)p[2]};
    if (LightEntry(e)) {
        const float light[4] = {f[0], f[1], f[2], LightPositions[e.light][3]};
        return LightTakesPlace(light);
    }
    if (e.kind == kEntityCamera || EntryEmitter(e)) return qvx7_CameraTakesPlace(f[0], f[1], f[2]);
    if (const Human *o = EntryObject(e)) return qvx7_ObjectBodyTakesPosition(o, f);
    if (EntrySystem(e)) return qvx7_ParticleNumberFits(f[0]) && qvx7_ParticleNumberFits(f[1]) && qvx7_ParticleNumberFits(f[2]);
    return true;
}

// The object's matrix with its orientation turned by the Euler angles (x, then y, then z), at its
// place now.
static void TurnedMatrix(const Human *o, const float angles[3], float turned[16])
{
    Quaternion q = qvx7_QuaternionFromMatrix(o->worldMatrix);
    for (int axis = 0; axis < 3; axis++) {
        const double h = -angles[axis] / kDegreesPerRadian / 2;
        const float sh = (float)sin(h);
        const Quaternion r = {axis == 0 ? sh : 0.0f, axis == 1 ? sh : 0.0f, axis == 2 ? sh : 0.0f, (float)cos(h)};
        q = qvx7_MultiplyQuaternions(q, r);
    }
    memcpy(turned, o->worldMatrix, 16 * sizeof *turned);
    qvx7_MatrixFromQuaternion(q.x, q.y, q.z, q.w, turned);
}

// Whether every taking-part member can go where the motion takes it. Moves and turns ask first and
// change nothing unless all can: a member left behind, or placed where its body does not follow,
// would leave the group torn and its records out of step.
static bool MotionFits(const Group *group, const Motion &m, bool selectedOnly)
{
    for (uint32_t i = 0; i < group->count; i++) {
        const Entity &e = group->members[i];
        if (!TakesPart(e, selectedOnly)) continue;
        if (e.kind == kEntityGroup) {
            if (!MotionFits(qvx7_EntityGroup(e), m, selectedOnly)) return false;
            continue;
        }
        if (e.kind != kEntityCamera && !HasPlace(e)) continue;
        const Vector3 p = qvx7_GetEntityPosition(e);
        const Vector3 q = m.turn ? qvx7_RotateVector(p, m.c, m.angles[0], m.angles[1], m.angles[2]) : p;
        const double place[3] = {q.x + m.d[0], q.y + m.d[1], q.z + m.d[2]};
        if (!EntryTakesPlace(e, place)) return false;
        // An object turned keeps its bones within the world's rule too, at its new place.
        const Human *o = EntryObject(e);
        if (!o || !m.turn) continue;
        float turned[16];
        TurnedMatrix(o, m.angles, turned);
        for (int k = 0; k < 3; k++) turned[12 + k] = (float)place[k];
        if (!qvx7_ObjectTreeTakesMatrix(o, turned)) return false;
    }
    return true;
}

/*
==============================================================================
Moves
==============================================================================
*/

static void MoveMembers(Group *group, const double d[3], bool selectedOnly)
{
    for (uint32_t i = 0; i < group->count; i++) {
        Entity &e = group->members[i];
        if (!TakesPart(e, selectedOnly)) continue;
        if (e.kind == kEntityCamera) {
            const Vector3 &p = gPlayerPos[0];
            qvx7_PlaceCamera(Moved(p.x, d[0]), Moved(p.y, d[1]), Moved(p.z, d[2]));
        } else if (Human *o = EntryObject(e)) {
            const ObjectBodyState before = qvx7_ObjectBodyStateOf(o);
            for (int k = 0; k < 3; k++) o->position[k] = Moved(o->position[k], d[k]);
            ModelBox(e, o);
            qvx7_SetEntityMatrixFromAnglesAndPos(&e);
            qvx7_WakeObjectBodyWhenChanged(o, before);
        } else if (LightEntry(e)) {
            const float *p = LightPositions[e.light];
            const float moved[4] = {Moved(p[0], d[0]), Moved(p[1], d[1]), Moved(p[2], d[2]), p[3]};
            qvx7_PlaceLight(e.light, moved);
        } else if (ParticleSystem *s = EntrySystem(e)) {
            s->position = {Moved(s->position.x, d[0]), Moved(s->position.y, d[1]), Moved(s->position.z, d[2])};
        } else if (SoundEmitter *s = EntryEmitter(e)) {
            PlaceEmitter(s, {Moved(s->position.x, d[0]), Moved(s->position.y, d[1]), Moved(s->position.z, d[2])});
        } else if (e.kind == kEntityGroup) {
            MoveMembers(qvx7_EntityGroup(e), d, selectedOnly);
        }
        for (int k = 0; k < 3; k++) {
            e.boxMin[k] = Moved(e.boxMin[k], d[k]);
            e.boxMax[k] = Moved(e.boxMax[k], d[k]);
        }
    }
}

bool qvx7_MoveGroupEntities(Group *group, double dx, double dy, double dz, bool selectedOnly)
{
    const Motion move = {false, {dx, dy, dz}, {0, 0, 0}, nullptr};
    if (!MotionFits(group, move, selectedOnly)) return false;
    MoveMembers(group, move.d, selectedOnly);
    return true;
}

void qvx7_SetGroupPosition(Group *group, float x, float y, float z, bool selectedOnly)
{
    const Vector3 c = qvx7_GetEntitiesCentroid(group, selectedOnly);
    qvx7_MoveGroupEntities(group, (double)x - c.x, (double)y - c.y, (double)z - c.z, selectedOnly);
}

/*
==============================================================================
Turns
==============================================================================
*/

// Turns the object's orientation by the Euler angles (x, then y, then z) and puts the result on its
// body, reading position, rotation and matrix back from the body.
static void TurnObject(Human *o, const Entity &e, const float angles[3])
{
    float turned[16], bodyMatrix[16];
    TurnedMatrix(o, angles, turned);
    qvx7_ConvertGlToNewtonMatrix(turned, bodyMatrix);
    const ObjectBodyState before = qvx7_ObjectBodyStateOf(o);
    qvx7_SetObjectBodyMatrix(o, bodyMatrix);
    qvx7_WakeObjectBodyWhenChanged(o, before);
    qvx7_GetEntityPosAndAnglesFromMatrix(&e);
}

// A particle system at the top of the turn also turns its emission: its angles grow by the turn and
// its emission velocity follows them.
static void TurnEmission(ParticleSystem *s, const float angles[3])
{
    Vector3 &r = s->rotation;
    r = {qvx7_GetCorrectDegree(r.x + angles[0]), qvx7_GetCorrectDegree(r.y + angles[1]), qvx7_GetCorrectDegree(r.z + angles[2])};
    s->emitVelocity = qvx7_RotateVector({0, 0, s->speed}, {0, 0, 0}, s->rotation.x, s->rotation.y, s->rotation.z);
}

static void RotateAbout(Group *group, Vector3 c, const float angles[3], bool selectedOnly, bool top)
{
    for (uint32_t i = 0; i < group->count; i++) {
        Entity &e = group->members[i];
        if (!TakesPart(e, selectedOnly)) continue;
        if (e.kind == kEntityGroup) {
            RotateAbout(qvx7_EntityGroup(e), c, angles, selectedOnly, false);
            continue;
        }
        const Vector3 p = qvx7_RotateVector(qvx7_GetEntityPosition(e), c, angles[0], angles[1], angles[2]);
        qvx7_SetEntityPosition(e, HeldPlace(p.x), HeldPlace(p.y), HeldPlace(p.z));
        if (Human *o = EntryObject(e)) TurnObject(o, e, angles);
        ParticleSystem *system = EntrySystem(e);
        if (system && top) TurnEmission(system, angles);
    }
}

void qvx7_RotateEntities(Group *group, float ax, float ay, float az, bool selectedOnly)
{
    // No turn leaves everything where it is, without the rounding of a round trip through the bodies.
    if (ax == 0 && ay == 0 && az == 0) return;
    const float angles[3] = {ax, ay, az};
    const Motion turn = {true, {0, 0, 0}, qvx7_GetEntitiesCentroid(group, selectedOnly), angles};
    if (MotionFits(group, turn, selectedOnly)) RotateAbout(group, turn.c, angles, selectedOnly, true);
}

static void AddAngles(const Group *group, Vector3 &sum, int &count, bool selectedOnly)
{
    for (uint32_t i = 0; i < group->count; i++) {
        const Entity &e = group->members[i];
        if (!TakesPart(e, selectedOnly)) continue;
        if (e.kind == kEntityGroup) {
            AddAngles(qvx7_EntityGroup(e), sum, count, selectedOnly);
        } else if (const Human *o = EntryObject(e)) {
            float r[3];
            for (int k = 0; k < 3; k++) r[k] = o->rotation[k] < 0 ? o->rotation[k] + 360 : o->rotation[k];
            sum.x += r[0], sum.y += r[1], sum.z += r[2];
            count++;
        }
    }
}

Vector3 qvx7_GetGroupAngles(const Group *group, bool selectedOnly)
{
    Vector3 sum = {0, 0, 0};
    int count = 0;
    AddAngles(group, sum, count, selectedOnly);
    if (count > 0) sum = {sum.x / count, sum.y / count, sum.z / count};
    return {qvx7_HeldAngle(sum.x), qvx7_HeldAngle(sum.y), qvx7_HeldAngle(sum.z)};
}

void qvx7_SetGroupAngles(Group *group, float x, float y, float z, bool selectedOnly)
{
    const Vector3 a = qvx7_GetGroupAngles(group, selectedOnly);
    qvx7_RotateEntities(group, x - a.x, y - a.y, z - a.z, selectedOnly);
}

/*
==============================================================================
Boxes
==============================================================================
*/

void qvx7_UpdateGroupBounds(Group *group, Entity *entry)
{
    for (int k = 0; k < 3; k++) group->boxMin[k] = group->boxMax[k] = 0.0f;
    bool first = true;
    for (uint32_t i = 0; i < group->count; i++) {
        Entity &e = group->members[i];
        if (const Human *o = EntryObject(e)) ModelBox(e, o);
        else if (LightEntry(e)) LightBox(e);
        else if (const ParticleSystem *system = EntrySystem(e)) PointBox(e, system->position);
        else if (const SoundEmitter *emitter = EntryEmitter(e)) PointBox(e, emitter->position);
        else if (e.kind == kEntityGroup) qvx7_UpdateGroupBounds(qvx7_EntityGroup(e), &e);
        else continue;
        if (first) {
            for (int k = 0; k < 3; k++) group->boxMin[k] = e.boxMin[k], group->boxMax[k] = e.boxMax[k];
            first = false;
        }
        for (int k = 0; k < 3; k++) {
            if (e.boxMin[k] < group->boxMin[k]) group->boxMin[k] = e.boxMin[k];
            if (e.boxMax[k] > group->boxMax[k]) group->boxMax[k] = e.boxMax[k];
        }
    }
    if (!entry) return;
    for (int k = 0; k < 3; k++) entry->boxMin[k] = group->boxMin[k], entry->boxMax[k] = group->boxMax[k];
}
