// The root group and nested groups: entries, lookups, membership and removal.
#include "scene/groups/groups.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/model_globals.h"
#include "platform/physics/physics_kit.h"
#include "runtime/allocate.h"
#include "runtime/record_array.h"
#include "runtime/text_helpers.h"
#include "scene/entity_names.h"

// The entity links of the objects and particle systems whose root entries lie in [from, end).
static void RelinkRootEntries(uint32_t from, uint32_t end)
{
    // The first kFixedRootEntries slots are skipped: InitRootGroup fills them with the lights and
    // the camera, which carry no back link.
    for (uint32_t i = from < (uint32_t)kFixedRootEntries ? (uint32_t)kFixedRootEntries : from; i < end; i++) {
        Entity &e = gAllEntities.members[i];
        // Objects and particle systems point back at their root entry, so that pointer has to be
        // rewritten whenever the entry's address changes.
        if (e.kind == kEntityObject && e.index < gNumObjects) gObjects[e.index].entity = &e;
        else if (e.kind == kEntityParticleEmitter && e.link) static_cast<ParticleSystem *>(e.link)->entity = &e;
    }
}

// A zeroed entry at the end of the root group. When the member array moves, the links of the
// entries already there follow it; the new entry's link is the caller's to set.
static Entity &AppendRootMember(void)
{
    // When the array is reallocated, every existing entry has a new address, so all back links are
    // rewritten before the new slot is handed out.
    const bool moved = qvx7_MakeRoomForRecord(gAllEntities.members, gAllEntities.count, gAllEntitiesRoom,
                                              "the root group's members");
    if (moved) RelinkRootEntries(0, gAllEntities.count);
    Entity &e = gAllEntities.members[gAllEntities.count++];
    e = Entity{};
    return e;
}

void qvx7_InitRootGroup(void)
{
    // Only the root's member array is freed here; nested group records are not touched.
    free(gAllEntities.members);
    gAllEntities = Group{};
    gAllEntitiesRoom = 0;
    // The cached selection names slots of the old array, so it is dropped.
    qvx7_ForgetRootSelection();
    for (int i = 0; i < kFixedRootEntries; i++) {
        Entity &e = AppendRootMember();
        e.id = (uint32_t)i;
        // The last fixed slot is the camera; every slot before it is light i, with a box of edge
        // 0.2 around its position.
        if (i == kFixedRootEntries - 1) {
            e.kind = kEntityCamera;
            continue;
        }
        e.kind = kEntityLight;
        e.light = (int8_t)i;
        for (int k = 0; k < 3; k++) {
            e.boxMin[k] = LightPositions[i][k] - 0.1f;
            e.boxMax[k] = LightPositions[i][k] + 0.1f;
        }
    }
    // Appended entries take ids from here on, so no id is shared with a fixed entry.
    gNextEntityId = kFixedRootEntries;
}

Entity &qvx7_AppendRootEntity(uint16_t kind)
{
    Entity &e = AppendRootMember();
    e.kind = kind;
    e.id = gNextEntityId++;
    return e;
}

void qvx7_AddEntityToGroup(Group *group, const Entity &entry)
{
    if (group == &gAllEntities) {
        // The copy lands in the new last slot. Pointing an object's or system's back link at it is
        // left to the caller.
        AppendRootMember() = entry;
        // A selected newcomer would break the cached "sole selected entry", so the cache is
        // dropped.
        if (entry.selected) qvx7_ForgetRootSelection();
        return;
    }
    // Nested groups grow without relinking: back links point only at root entries.
    qvx7_AppendRecord(group->members, group->count, "a group's members") = entry;
}

/*
==============================================================================
Lookups
==============================================================================
*/

void qvx7_SelectGroupEntities(Group *group, bool flag)
{
    for (uint32_t i = 0; i < group->count; i++) group->members[i].selected = flag;
    // Clearing every flag leaves a known state with no sole entry. Setting every flag leaves the
    // state unknown.
    if (group == &gAllEntities) gRootSelection = RootSelection{!flag, kNoSoleEntry, 0};
}

void qvx7_SelectOnlyRootEntry(Entity &entry)
{
    const RootSelection was = gRootSelection;
    // Removals shift root entries, so the cached slot is trusted only while the entry there still
    // has the cached id.
    const bool soleInPlace = was.soleAt < gAllEntities.count && gAllEntities.members[was.soleAt].id == was.soleId;
    // Fast path: when the cache holds, only the one previously selected entry is cleared instead
    // of walking the root.
    if (was.known && soleInPlace) gAllEntities.members[was.soleAt].selected = 0;
    else if (!was.known || was.soleAt != kNoSoleEntry) qvx7_SelectGroupEntities(&gAllEntities, false);  // moved or went
    entry.selected = 1;
    // The slot is taken from the entry's address, so the entry must lie in the root's member
    // array.
    gRootSelection = RootSelection{true, (uint32_t)(&entry - gAllEntities.members), entry.id};
}

void qvx7_ForgetRootSelection(void)
{
    gRootSelection.known = false;
}

void qvx7_TakeSelectedObjectFromRoot(void)
{
    Human *sole = nullptr;
    uint32_t selected = 0;
    // Counting stops at two, since only "exactly one selected" matters.
    for (uint32_t i = 0; i < gAllEntities.count && selected < 2; i++) {
        const Entity &e = gAllEntities.members[i];
        if (!e.selected) continue;
        selected++;
        // When the one selected entry is not an object, sole stays null and so does selHuman.
        if (e.kind == kEntityObject && e.index < gNumObjects) sole = &gObjects[e.index];
    }
    selHuman = selected == 1 ? sole : nullptr;
}

int32_t qvx7_GetHumanEntityNumberInGroup(const Group *group, const Human *object)
{
    if (!object) return -1;
    // An object has one root entry, and its entity link names it: no walk over the root group.
    const Entity *link = object->entity;
    // The back link is used only after checking that it lies inside the root array and leads back
    // to this same object. Otherwise the root is searched like any other group.
    if (group == &gAllEntities && link >= group->members && link < group->members + group->count &&
        link->kind == kEntityObject && link->index < gNumObjects && &gObjects[link->index] == object)
        return (int32_t)(link - group->members);
    for (uint32_t i = 0; i < group->count; i++) {
        const Entity &e = group->members[i];
        if (e.kind == kEntityObject && e.index < gNumObjects && &gObjects[e.index] == object) return (int32_t)i;
    }
    return -1;
}

int32_t qvx7_GetLightEntityNumberInGroup(const Group *group, int light)
{
    for (uint32_t i = 0; i < group->count; i++)
        if (group->members[i].kind == kEntityLight && group->members[i].light == light) return (int32_t)i;
    return -1;
}

int32_t qvx7_GetLinkedEntityNumberInGroup(const Group *group, uint16_t kind, const void *thing)
{
    // A null thing is never matched, so entries with no link cannot be found by passing null.
    if (!thing) return -1;
    for (uint32_t i = 0; i < group->count; i++)
        if (group->members[i].kind == kind && group->members[i].link == thing) return (int32_t)i;
    return -1;
}

int32_t qvx7_GetGroupEntityNumberInGroup(const Group *group, const Group *member)
{
    return qvx7_GetLinkedEntityNumberInGroup(group, kEntityGroup, member);
}

/*
==============================================================================
Removal
==============================================================================
*/

void qvx7_RemoveEntityFromGroup(Group *group, int32_t number)
{
    // -1 is taken as "not found", so a lookup's result can be passed straight in.
    if (number == -1) return;
    assert(number >= 0 && (uint32_t)number < group->count);
    if (group != &gAllEntities) {
        qvx7_RemoveRecord(group->members, group->count, (uint32_t)number);
        return;
    }
    // The root keeps its room. Entries from `number` onward shift down one slot, so their back
    // links are rewritten.
    qvx7_RemoveRecordKeepingRoom(gAllEntities.members, gAllEntities.count, (uint32_t)number);
    RelinkRootEntries((uint32_t)number, gAllEntities.count);
}

// Walks the nested groups (the kind-6 entries of the root) and removes from each the first
// member that `find` reports.
template <class Find>
static void RemoveFromNestedGroups(Find find)
{
    // Each group made by qvx7_MakeGroup has a root entry, so walking the root's group entries
    // reaches it. Each group loses at most its first match.
    for (uint32_t i = 0; i < gAllEntities.count; i++) {
        if (gAllEntities.members[i].kind != kEntityGroup) continue;
        Group *g = qvx7_EntityGroup(gAllEntities.members[i]);
        qvx7_RemoveEntityFromGroup(g, find(g));
    }
}

void qvx7_RemoveHumanFromAllGroups(const Human *object)
{
    RemoveFromNestedGroups([object](const Group *g) { return qvx7_GetHumanEntityNumberInGroup(g, object); });
}

void qvx7_RemoveLinkedFromAllGroups(uint16_t kind, const void *thing)
{
    RemoveFromNestedGroups([kind, thing](const Group *g) { return qvx7_GetLinkedEntityNumberInGroup(g, kind, thing); });
}

void qvx7_RemoveLightFromAllGroups(int light)
{
    RemoveFromNestedGroups([light](const Group *g) { return qvx7_GetLightEntityNumberInGroup(g, light); });
}

void qvx7_RemoveCameraFromAllGroups(void)
{
    // The camera is matched by kind alone.
    RemoveFromNestedGroups([](const Group *g) {
        for (uint32_t i = 0; i < g->count; i++)
            if (g->members[i].kind == kEntityCamera) return (int32_t)i;
        return (int32_t)-1;
    });
}

// Keeps the members that are not objects, in their order; returns how many there are.
static uint32_t DropObjectMembers(Entity *members, uint32_t count)
{
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; i++)
        if (members[i].kind != kEntityObject) members[kept++] = members[i];
    return kept;
}

void qvx7_RemoveAllObjectEntries(void)
{
    for (uint32_t i = 0; i < gAllEntities.count; i++) {
        if (gAllEntities.members[i].kind != kEntityGroup) continue;
        Group *g = qvx7_EntityGroup(gAllEntities.members[i]);
        g->count = DropObjectMembers(g->members, g->count);
        // A nested group left empty has its array freed and set to null, matching a count of 0.
        if (g->count) continue;
        free(g->members);
        g->members = nullptr;
    }
    // Lights, the camera and groups stay in the root. Survivors may have shifted, so every back
    // link is rewritten.
    gAllEntities.count = DropObjectMembers(gAllEntities.members, gAllEntities.count);
    RelinkRootEntries(0, gAllEntities.count);
}

bool qvx7_GroupContains(const Group *outer, const Group *inner)
{
    // A group counts as containing itself; otherwise the search descends through nested group
    // entries.
    if (outer == inner) return true;
    for (uint32_t i = 0; i < outer->count; i++) {
        const Entity &e = outer->members[i];
        if (e.kind == kEntityGroup && qvx7_GroupContains(qvx7_EntityGroup(e), inner)) return true;
    }
    return false;
}

/*
==============================================================================
Groups by name
==============================================================================
*/

Group *qvx7_GetGroupByName(const char *name)
{
    for (uint32_t i = 0; i < gAllEntities.count; i++) {
        const Entity &e = gAllEntities.members[i];
        if (e.kind == kEntityGroup && qvx7_EqualString(qvx7_EntityGroup(e)->name, name))
            return qvx7_EntityGroup(e);
    }
    return nullptr;
}

bool qvx7_GroupIsLiving(const Group *group)
{
    // A deleted group keeps its record on the retired list but loses its root entry. A pointer to
    // it therefore stays readable yet reports the group as not living.
    return group && qvx7_GetGroupEntityNumberInGroup(&gAllEntities, group) >= 0;
}

Group *qvx7_MakeGroup(const char *name)
{
    // A null name is treated as the empty name.
    if (!name) name = "";
    // Asking for an existing name returns that group, so no second group with the name is made.
    Group *group = qvx7_GetGroupByName(name);
    if (!group) {
        // No group bears the name, so there is no bearer; only the length check can refuse it
        // here.
        if (!qvx7_MayTakeName("group", name, sizeof group->name, nullptr, nullptr)) return nullptr;
        group = qvx7_AllocateRecords<Group>(1, "a group");
        snprintf(group->name, sizeof group->name, "%s", name);
        qvx7_AppendRootEntity(kEntityGroup).link = group;
    }
    // Appending can move the root array, so the back links and the bodies' user data are pointed
    // at their records again.
    qvx7_RebuildEntityLinks();
    return group;
}

void qvx7_RenameGroup(Group *group, const char *name)
{
    // The current bearer is passed in, so a group may keep its own name but not take another
    // group's.
    if (qvx7_MayTakeName("group", name, sizeof group->name, qvx7_GetGroupByName(name), group))
        snprintf(group->name, sizeof group->name, "%s", name);
}

void qvx7_DeleteGroup(Group *group)
{
    // The group leaves every nested group first. A group with no root entry, already deleted or
    // never made, is then left alone.
    qvx7_RemoveLinkedFromAllGroups(kEntityGroup, group);
    const int32_t entry = qvx7_GetGroupEntityNumberInGroup(&gAllEntities, group);
    if (entry < 0) return;
    // Only the member array is freed. The record itself stays valid for pointers still held to it.
    free(group->members);
    group->members = nullptr;
    group->count = 0;
    qvx7_RemoveEntityFromGroup(&gAllEntities, entry);
    if (gSelectedGroup == group) gSelectedGroup = nullptr;
    // The record is pushed onto the retired list rather than freed.
    RetiredGroup *node = qvx7_AllocateRecords<RetiredGroup>(1, "a deleted group");
    *node = RetiredGroup{group, gRetiredGroups};
    gRetiredGroups = node;
}

/*
==============================================================================
Links into the moving arrays
==============================================================================
*/

void qvx7_RebuildEntityLinks(void)
{
    // Each body's user data points at its object record and must follow gObjects when that array
    // moves.
    for (uint32_t i = 0; i < gNumObjects; i++) NewtonBodySetUserData(gObjects[i].body, &gObjects[i]);
    RelinkRootEntries(0, gAllEntities.count);
}

void qvx7_CloseObjectIndexGap(uint32_t removed)
{
    // After the object at `removed` leaves gObjects, higher indexes drop by one. For example, with
    // removed 2, index 5 becomes 4. Index 2 itself is not changed here, and neither is any index
    // past gNumObjects.
    auto rewrite = [removed](Group *g) {
        for (uint32_t i = 0; i < g->count; i++) {
            Entity &e = g->members[i];
            if (e.kind == kEntityObject && e.index > removed && e.index < gNumObjects) e.index--;
        }
    };
    rewrite(&gAllEntities);
    // Nested groups hold their own copies of object entries, so each one is rewritten too.
    for (uint32_t i = 0; i < gAllEntities.count; i++)
        if (gAllEntities.members[i].kind == kEntityGroup) rewrite(qvx7_EntityGroup(gAllEntities.members[i]));
}
