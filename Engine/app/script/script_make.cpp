// make, get and delete: how scripts create, find and remove the things they place.
#include "app/script/script_make.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "app/level/level_save_rule.h"
#include "mesh/paths.h"
#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "model/model_records.h"
#include "physics/physics_globals.h"
#include "runtime/entity_kind.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"
#include "runtime/lua/script_args.h"
#include "runtime/text_helpers.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/scene_clear.h"
#include "scene/script_joints.h"
#include "scene/sound/sound_emitters.h"
#include "scene/textbox.h"

enum { kNameBuffer = 1024 };

/*
==============================================================================
make
==============================================================================
*/

// gOLT["o<n>"] = gObjects[n] (a raw read), when the game has made both tables.
static void EnterObjectTable(lua_State *L, uint32_t n)
{
    lua_getglobal(L, "gOLT");
    lua_getglobal(L, "gObjects");
    if (lua_istable(L, -2) && lua_istable(L, -1)) {
        char key[16];
        snprintf(key, sizeof key, "o%u", n);
        lua_pushstring(L, key);
        lua_rawgeti(L, -2, (int)n);
        lua_rawset(L, -4);
    }
    lua_pop(L, 2);
}

std::string qvx7_ModelFileName(const char *given)
{
    std::string name(given, strnlen(given, kNameBuffer - 5));
    if (name.size() < 4 || name.compare(name.size() - 4, 4, ".wtf") != 0) name += ".wtf";
    return name;
}

static int MakeObject(lua_State *L)
{
    const std::string file = qvx7_ModelFileName(qvx7_ArgText(L, 2));
    const char *name = file.c_str();
    if (!qvx7_AddHuman(name, kShapeBox)) {
        qvx7_ErrorFileNotFound(name);
        qvx7_NoteFileNotFound(name);
        lua_pushnumber(L, 0);
        return 1;
    }
    EnterObjectTable(L, gNumObjects);
    lua_pushnumber(L, gNumObjects);
    return 1;
}

// The body of an object for a joint: the object's own, or for a ragdoll the body of the bone
// nearest to the pivot among the bones with a box (bone 0's when none has one).
static const NewtonBody *JointBody(const Human *o, const float pivot[3])
{
    const Model *m = o->model;
    if (!m->bonesFromPhysics || !m->bones) return o->body;
    uint32_t best = 0;
    float bestDistance = INFINITY;
    for (uint32_t b = 0; b <= m->numBones; b++) {
        if (!m->bones[b].ragdollBody) continue;
        float d = 0;
        for (int k = 0; k < 3; k++) d += (m->bones[b].position[k] - pivot[k]) * (m->bones[b].position[k] - pivot[k]);
        if (d < bestDistance) {
            bestDistance = d;
            best = b;
        }
    }
    return m->bones[best].body;
}

static void ReadVector(lua_State *L, int k, float v[3])
{
    for (int a = 0; a < 3; a++) v[a] = qvx7_ArgFloat(L, k + a);
}

// Returns -1 for the two exits that keep the queued contacts.
static int MakeJoint(lua_State *L)
{
    const Human *a = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 2));
    const Human *b = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 3));
    const int type = qvx7_ArgInt(L, 4);
    float pivot[3], pin1[3] = {0, 1, 0}, pin2[3] = {1, 0, 0};
    ReadVector(L, 5, pivot);
    if (lua_isnumber(L, 8)) ReadVector(L, 8, pin1);
    if (lua_isnumber(L, 11)) ReadVector(L, 11, pin2);
    if (!a) return -1;
    const NewtonBody *bodyA = JointBody(a, pivot);
    const NewtonBody *bodyB = b && b->body ? JointBody(b, pivot) : nullptr;
    if (!bodyA) return -1;
    lua_pushlightuserdata(L, qvx7_MakeScriptJoint(type, pivot, pin1, pin2, bodyA, bodyB));
    return 1;
}

static int MakeTexture(lua_State *L)
{
    char name[kNameBuffer];
    snprintf(name, sizeof name, "%s", qvx7_ArgText(L, 2));
    qvx7_FixPathString(name);
    if (!qvx7_MakeBlankTexture(name, qvx7_ArgInt(L, 3), qvx7_ArgInt(L, 4))) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushstring(L, name);
    return 1;
}

// A made thing's handle, or nil when it was not made.
static void PushHandle(lua_State *L, void *made)
{
    if (made) lua_pushlightuserdata(L, made);
    else lua_pushnil(L);
}

int l_make(lua_State *L)
{
    // What a level's own code makes, it makes again at every run of that code: saves that write the
    // code leave it out.
    const uint32_t levelCode = qvx7_RunningLevelOwnCode();
    bool madeOwn = false;  // the level's own code made a thing that saves leave out
    int results;
    switch (qvx7_ArgInt(L, 1)) {
    case kEntityObject: {
        const uint32_t before = gNumObjects;
        results = MakeObject(L);
        madeOwn = levelCode && gNumObjects > before;
        if (gNumObjects > before) gObjects[gNumObjects - 1].madeByLevelCode = levelCode;
        break;
    }
    case kEntityParticleEmitter: {
        const char *name = qvx7_ArgName(L, 2);
        ParticleSystem *system = name ? qvx7_MakeParticleSystem(name, qvx7_ArgText(L, 3)) : nullptr;
        madeOwn = levelCode && system;
        if (system) system->madeByLevelCode = levelCode;
        PushHandle(L, system);
        results = 1;
        break;
    }
    case kEntitySoundEmitter: {
        const char *name = qvx7_ArgName(L, 2);
        SoundEmitter *emitter = name ? qvx7_MakeSoundEmitter(name) : nullptr;
        madeOwn = levelCode && emitter;
        if (emitter) emitter->madeByLevelCode = levelCode;
        PushHandle(L, emitter);
        results = 1;
        break;
    }
    case kEntityGroup: {
        const char *name = qvx7_ArgName(L, 2);
        const bool made = name && !qvx7_GetGroupByName(name);  // a name taken gives that group
        Group *group = name ? qvx7_MakeGroup(name) : nullptr;
        madeOwn = levelCode && group && made;
        if (group && made) group->madeByLevelCode = levelCode;
        PushHandle(L, group);
        results = 1;
        break;
    }
    case kEntityTextBox:
        lua_pushnumber(L, qvx7_AddTextbox(qvx7_ArgText(L, 2)));
        results = 1;
        break;
    case kEntityJoint:
        results = MakeJoint(L);
        if (results < 0) return 0;
        break;
    case kEntityTexture:
        results = MakeTexture(L);
        break;
    default:
        lua_pushnil(L);
        results = 1;
        break;
    }
    if (madeOwn) qvx7_NoteLevelOwnCodeMade();
    // Contacts queued by the last step are dropped; inside a collision callback this ends the
    // pass's delivery.
    gNumActiveCollisions = 0;
    return results;
}

/*
==============================================================================
get
==============================================================================
*/

// get(bone): bone b of the object's main model when the third argument is a number in range,
// else the first bone of that name, else the root; nothing without bones.
static int GetBone(lua_State *L, const Human *o)
{
    const Model *m = o->model;
    if (!m->bones) return 0;
    if (lua_isnumber(L, 3)) {
        const double b = lua_tonumber(L, 3);
        if (b >= 0 && b <= m->numBones) {
            lua_pushlightuserdata(L, &m->bones[(uint32_t)b]);
            return 1;
        }
    }
    const char *name = qvx7_ArgText(L, 3);
    uint32_t found = 0;
    for (uint32_t b = 0; b <= m->numBones; b++)
        if (strcmp(m->bones[b].name, name) == 0) {
            found = b;
            break;
        }
    lua_pushlightuserdata(L, &m->bones[found]);
    return 1;
}

static int GetMaterial(lua_State *L)
{
    const Human *o = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 2));
    Material *materials = o ? o->model->materials : gMaterials;
    const uint32_t count = o ? o->model->numMaterials : gNumMaterials;
    const int32_t k = qvx7_ArgInt(L, 3);
    if (k < 1 || (uint32_t)k > count) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushlightuserdata(L, &materials[k - 1]);
    return 1;
}

int l_get(lua_State *L)
{
    switch (qvx7_ArgInt(L, 1)) {
    case kEntityObject: {
        const Human *o = qvx7_GetHumanByName(qvx7_ArgText(L, 2));
        if (o) lua_pushnumber(L, o->index + 1);
        else lua_pushnil(L);
        return 1;
    }
    case kEntityParticleEmitter: PushHandle(L, qvx7_GetParticleByName(qvx7_ArgText(L, 2))); return 1;
    // Emitters and groups not found give the null handle, as scripts expect of them.
    case kEntitySoundEmitter: lua_pushlightuserdata(L, qvx7_GetSoundEmitterByName(qvx7_ArgText(L, 2))); return 1;
    case kEntityGroup: lua_pushlightuserdata(L, qvx7_GetGroupByName(qvx7_ArgText(L, 2))); return 1;
    case kEntityPath: {
        const int32_t n = qvx7_ArgInt(L, 2);
        const char *name = qvx7_ArgText(L, 3);
        lua_pushlightuserdata(L, qvx7_GetHumanByNumber1(n) ? qvx7_GetObjectPathByName(n - 1, name) : qvx7_GetPathByName(name));
        return 1;
    }
    case kEntityBone: {
        const Human *o = qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 2));
        return o ? GetBone(L, o) : 0;
    }
    case kEntityMaterial:
        return GetMaterial(L);
    default:
        lua_pushnil(L);
        return 1;
    }
}

/*
==============================================================================
delete
==============================================================================
*/

int l_delete(lua_State *L)
{
    switch (qvx7_ArgInt(L, 1)) {
    case kEntityObject:
        qvx7_RemoveHuman(qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 2)));
        break;
    case kEntityParticleEmitter:
        if (ParticleSystem *system = qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 2))) qvx7_DeleteParticleSystem(system);
        break;
    case kEntitySoundEmitter:
        if (SoundEmitter *emitter = qvx7_LivingSoundEmitter(qvx7_ArgHandle(L, 2))) qvx7_DeleteSoundEmitter(emitter);
        break;
    case kEntityGroup:
        qvx7_DeleteGroup(static_cast<Group *>(qvx7_ArgHandle(L, 2)));
        break;
    case kEntityScene:
        qvx7_ReturnToNothing(qvx7_ArgFlag(L, 2));
        break;
    case kEntityJoint:
        qvx7_DeleteScriptJoint(qvx7_ArgHandle(L, 2));
        break;
    default:
        break;
    }
    return 0;
}
