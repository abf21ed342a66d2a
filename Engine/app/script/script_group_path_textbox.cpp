// setGroupInfo and getGroupInfo (place, turn, rename and fill a group), setPathInfo and getPathInfo
// (a path's points, in its own and in world coordinates), setText_boxInfo and getText_boxInfo (a
// screen text's place, look and words). Handles are looked up among the living records first.
#include "app/script/script_group_path_textbox.h"

#include <cstdio>

#include "mesh/mesh_globals.h"
#include "mesh/paths.h"
#include "model/model_records.h"
#include "runtime/app_globals.h"
#include "runtime/lua/script_args.h"
#include "scene/groups/group_transforms.h"
#include "scene/groups/groups.h"
#include "scene/objects/human_ops.h"
#include "scene/particles/particle_system.h"
#include "scene/sound/sound_emitters.h"
#include "scene/textbox.h"

// Key numbers as scripts pass them; the same number means the same property in the particle
// functions, such as 17 for position and 19 for name.
enum {
    kKeyColor = 4, kKeyPosition = 17, kKeyRotation = 18, kKeyName = 19, kKeySize = 35, kKeyGroupAdd = 53,
    kKeyGroupRemove = 54, kKeyHud = 55, kKeyFont = 69, kKeyText = 70, kKeyWorldPosition = 73, kKeyCount = 74, kKeyBounds = 101,
};

// Only a group that qvx7_GroupIsLiving accepts is returned, so a stale handle reads as no group.
static Group *ArgGroup(lua_State *L, int k)
{
    Group *g = static_cast<Group *>(qvx7_ArgHandle(L, k));
    return qvx7_GroupIsLiving(g) ? g : nullptr;
}

// Pushes three numbers and returns the count from qvx7_PushFloats, ready to be a getter's result
// count.
static int PushVector(lua_State *L, Vector3 v)
{
    const float values[3] = {v.x, v.y, v.z};
    return qvx7_PushFloats(L, values, 3);
}

/*
==============================================================================
Groups
==============================================================================
*/

// Key 53: the thing leaves every group and becomes g's last member. A group that holds g, directly or
// through its members, is refused: the group walks would never end.
static void GroupAdd(lua_State *L, Group *g)
{
    // Zero-initialised, so the fields a kind does not set, such as all of them for the camera,
    // stay zero in the stored entry.
    Entity entry{};
    entry.kind = (uint16_t)qvx7_ArgInt(L, 3);
    // Each case first removes the thing from every group. This keeps any thing in at most one
    // group, since the add that follows puts it only in g.
    switch (qvx7_ArgInt(L, 3)) {
    case kEntityCamera: qvx7_RemoveCameraFromAllGroups(); break;
    case kEntityObject: {
        const Human *o = qvx7_Found(L, qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 4)));
        if (!o) return;
        qvx7_RemoveHumanFromAllGroups(o);
        entry.index = o->index;
        break;
    }
    case kEntityLight: {
        const int32_t n = qvx7_ArgInt(L, 4);
        // Lights are numbered 1 to kNumLights by scripts and stored 0-based, so light 1 becomes 0.
        if (!qvx7_Taken(L, n >= 1 && n <= kNumLights)) return;
        entry.light = (int8_t)(n - 1);
        qvx7_RemoveLightFromAllGroups(entry.light);
        break;
    }
    case kEntityParticleEmitter: {
        ParticleSystem *system = qvx7_Found(L, qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 4)));
        if (!system) return;
        qvx7_RemoveLinkedFromAllGroups(kEntityParticleEmitter, system);
        entry.link = system;
        break;
    }
    case kEntitySoundEmitter: {
        SoundEmitter *emitter = qvx7_Found(L, qvx7_LivingSoundEmitter(qvx7_ArgHandle(L, 4)));
        if (!emitter) return;
        qvx7_RemoveLinkedFromAllGroups(kEntitySoundEmitter, emitter);
        entry.link = emitter;
        break;
    }
    case kEntityGroup: {
        Group *member = qvx7_Found(L, ArgGroup(L, 4));
        // The containment check runs before the member leaves its old groups, so a refused add
        // leaves every group unchanged.
        if (!member || !qvx7_Taken(L, !qvx7_GroupContains(member, g))) return;
        qvx7_RemoveLinkedFromAllGroups(kEntityGroup, member);
        entry.link = member;
        break;
    }
    default: qvx7_NoteRefusedCall(L); return;
    }
    qvx7_AddEntityToGroup(g, entry);
}

// Key 54: the thing's entry in g is removed; nothing when it is not a member.
static void GroupRemove(lua_State *L, Group *g)
{
    // Stays -1 for a kind not handled here, the camera included, and for a thing that was not
    // found.
    int32_t number = -1;
    switch (qvx7_ArgInt(L, 3)) {
    case kEntityObject: number = qvx7_GetHumanEntityNumberInGroup(g, qvx7_GetHumanByNumber1(qvx7_ArgInt(L, 4))); break;
    case kEntityLight: {
        const int32_t n = qvx7_ArgInt(L, 4);
        if (n >= 1 && n <= kNumLights) number = qvx7_GetLightEntityNumberInGroup(g, n - 1);
        break;
    }
    case kEntityParticleEmitter:
        number = qvx7_GetLinkedEntityNumberInGroup(g, kEntityParticleEmitter, qvx7_LivingParticleSystem(qvx7_ArgHandle(L, 4)));
        break;
    case kEntitySoundEmitter:
        number = qvx7_GetLinkedEntityNumberInGroup(g, kEntitySoundEmitter, qvx7_LivingSoundEmitter(qvx7_ArgHandle(L, 4)));
        break;
    case kEntityGroup: number = qvx7_GetGroupEntityNumberInGroup(g, ArgGroup(L, 4)); break;
    default: break;
    }
    qvx7_RemoveEntityFromGroup(g, number);
}

int l_setGroupInfo(lua_State *L)
{
    Group *g = qvx7_Found(L, ArgGroup(L, 1));
    if (!g) return 0;
    float v[3];
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyPosition:
        if (qvx7_ArgFiniteFloats(L, 3, v, 3)) qvx7_SetGroupPosition(g, v[0], v[1], v[2], false);
        break;
    case kKeyRotation:
        if (qvx7_ArgFiniteFloats(L, 3, v, 3)) qvx7_SetGroupAngles(g, v[0], v[1], v[2], false);
        break;
    case kKeyName: {
        // lua_isstring is also true for numbers, so a numeric name is accepted through
        // qvx7_ArgName.
        const char *name = lua_isstring(L, 3) ? qvx7_ArgName(L, 3) : nullptr;
        if (name) qvx7_RenameGroup(g, name);
        break;
    }
    case kKeyGroupAdd: GroupAdd(L, g); break;
    case kKeyGroupRemove: GroupRemove(L, g); break;
    // Unknown keys are refused; the keys handled above return no values.
    default: return qvx7_RefuseCall(L);
    }
    return 0;
}

int l_getGroupInfo(lua_State *L)
{
    const Group *g = ArgGroup(L, 1);
    if (!g) return 0;
    switch (qvx7_ArgInt(L, 2)) {
    // Position is the centroid of the members, computed on each call, not a stored point.
    case kKeyPosition: return PushVector(L, qvx7_GetEntitiesCentroid(g, false));
    case kKeyRotation: return PushVector(L, qvx7_GetGroupAngles(g, false));
    case kKeyName: lua_pushstring(L, g->name); return 1;
    default: return 0;
    }
}

/*
==============================================================================
Paths
==============================================================================
*/

// A level path, or a path of some object's main model.
static Path *ArgPath(lua_State *L, int k)
{
    // The handle is accepted only when its address falls inside the level path array or inside the
    // path array of some object's model. Any other pointer yields null.
    Path *p = static_cast<Path *>(qvx7_ArgHandle(L, k));
    if (!p) return nullptr;
    if (gPaths && p >= gPaths && p < gPaths + gNumPaths) return p;
    for (uint32_t i = 0; i < gNumObjects; i++) {
        const Model *m = gObjects[i].model;
        if (m->paths && p >= m->paths && p < m->paths + m->numPaths) return p;
    }
    return nullptr;
}

// Point n (1-based) of the path, or none outside 1 to its count.
static PathPoint *PathPointNumber(Path *p, int32_t n)
{
    // n is checked to be at least 1 before the unsigned cast, so a negative number cannot wrap
    // into range.
    return n >= 1 && (uint32_t)n <= p->numPoints ? &p->points[n - 1] : nullptr;
}

int l_setPathInfo(lua_State *L)
{
    Path *p = ArgPath(L, 1);
    // Argument order here is path, point number, key, then x, y and z; the getter takes the key
    // before the point number.
    if (!p || qvx7_ArgInt(L, 3) != kKeyPosition) return 0;
    PathPoint *point = PathPointNumber(p, qvx7_ArgInt(L, 2));
    float v[3];
    // The point is written only when all three numbers are finite and qvx7_PathPointUsable accepts
    // them for this path.
    if (!point || !qvx7_ArgFiniteFloats(L, 4, v, 3) || !qvx7_PathPointUsable(p, v[0], v[1], v[2])) return 0;
    point->x = v[0], point->y = v[1], point->z = v[2];
    return 0;
}

// A model's point turned by the matrix of the object that owns the model.
static Vector3 WorldPoint(const Path *p, const PathPoint &q)
{
    // ownerObject is 0-based while qvx7_GetHumanByNumber1 takes 1-based numbers, hence the + 1.
    // Level paths with no owner, or an owner not found, give the point unchanged.
    const Human *o = p->owner ? qvx7_GetHumanByNumber1(p->owner->ownerObject + 1) : nullptr;
    if (!o) return {q.x, q.y, q.z};
    // Column-major 4x4: M[12] to M[14] are the translation. A matrix that only translates by (10,
    // 0, 0) maps (1, 2, 3) to (11, 2, 3).
    const float *M = o->worldMatrix;
    return {M[0] * q.x + M[4] * q.y + M[8] * q.z + M[12], M[1] * q.x + M[5] * q.y + M[9] * q.z + M[13],
            M[2] * q.x + M[6] * q.y + M[10] * q.z + M[14]};
}

int l_getPathInfo(lua_State *L)
{
    Path *p = ArgPath(L, 1);
    if (!p) return 0;
    const int key = qvx7_ArgInt(L, 2);
    if (key == kKeyName) {
        lua_pushstring(L, p->name);
        return 1;
    }
    if (key == kKeyCount) {
        lua_pushnumber(L, p->numPoints);
        return 1;
    }
    if (key != kKeyPosition && key != kKeyWorldPosition) return 0;
    const PathPoint *point = PathPointNumber(p, qvx7_ArgInt(L, 3));
    if (!point) return 0;
    // Key 17 gives the stored point and key 73 the point through the owner's matrix.
    return PushVector(L, key == kKeyPosition ? Vector3{point->x, point->y, point->z} : WorldPoint(p, *point));
}

/*
==============================================================================
Text boxes
==============================================================================
*/

int l_setText_boxInfo(lua_State *L)
{
    Textbox *t = qvx7_Found(L, qvx7_GetTextbox(qvx7_ArgInt(L, 1)));
    if (!t) return 0;
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyColor:
        // Colour is checked with qvx7_TextboxArgsFinite before four floats are written, and
        // returns early because colour does not change the measured extent.
        if (qvx7_TextboxArgsFinite(L, 3, 4)) qvx7_ArgFiniteFloats(L, 3, t->colour, 4);
        return 0;
    case kKeyPosition:
        if (!qvx7_TextboxArgsFinite(L, 3, 2)) return 0;
        // qvx7_Taken records whether qvx7_PlaceTextbox accepted the place; the box is measured
        // again either way.
        qvx7_Taken(L, qvx7_PlaceTextbox(t, qvx7_ArgInt(L, 3), qvx7_ArgInt(L, 4)));
        break;
    case kKeySize:
        if (!qvx7_TextboxArgsFinite(L, 3, 1)) return 0;
        t->size = qvx7_ArgInt(L, 3);
        break;
    case kKeyFont:
        // The second font argument counts only when it is an actual string: lua_type rejects
        // numbers, which lua_isstring would accept.
        qvx7_SetTextboxFont(t, qvx7_ArgText(L, 3), lua_type(L, 4) == LUA_TSTRING ? lua_tostring(L, 4) : nullptr);
        break;
    case kKeyText:
        if (lua_isstring(L, 3)) qvx7_SetTextboxText(t, lua_tostring(L, 3));
        break;
    // The HUD flag changes no extent, so the measure below is skipped.
    case kKeyHud: t->hud = qvx7_ArgFlag(L, 3); return 0;
    default: return qvx7_RefuseCall(L);
    }
    // Position, size, font and text all reach here, so the box's bounds are measured again after
    // each of them.
    qvx7_MeasureTextbox(t);
    return 0;
}

int l_getText_boxInfo(lua_State *L)
{
    const Textbox *t = qvx7_GetTextbox(qvx7_ArgInt(L, 1));
    if (!t) return 0;
    switch (qvx7_ArgInt(L, 2)) {
    case kKeyColor: return qvx7_PushFloats(L, t->colour, 4);
    case kKeyPosition:
        lua_pushnumber(L, t->left);
        lua_pushnumber(L, t->top);
        return 2;
    case kKeySize: lua_pushnumber(L, t->size); return 1;
    case kKeyFont: lua_pushstring(L, qvx7_TextboxFontName(t)); return 1;
    case kKeyText: lua_pushstring(L, t->text); return 1;
    case kKeyHud: return qvx7_PushFlag(L, t->hud);
    // The edges that qvx7_MeasureTextbox sets, in the order left, top, right, bottom.
    case kKeyBounds:
        lua_pushnumber(L, t->left);
        lua_pushnumber(L, t->top);
        lua_pushnumber(L, t->right);
        lua_pushnumber(L, t->bottom);
        return 4;
    default: return 0;
    }
}
