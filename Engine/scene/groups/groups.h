// The root group of every placed thing, nested groups and their membership operations.
#pragma once

#include <cstdint>

#include "physics/entity_records.h"
#include "scene/scene_globals.h"

struct Human;

// Start-up: the eight light entries (boxes of edge 0.2 around the lights) and the camera entry.
void qvx7_InitRootGroup(void);

// Appends a zeroed entry with a fresh id to the root group and returns it. The member array may
// move; the links of the entries already there follow it, the new entry's is the caller's to set.
Entity &qvx7_AppendRootEntity(uint16_t kind);
// Appends a copy of the entry to the group's members (a group without members gets a list).
void qvx7_AddEntityToGroup(Group *group, const Entity &entry);

void qvx7_SelectGroupEntities(Group *group, bool flag);
// Makes the root entry the only selected entry of the root group. The walk over the group is left
// out while the only entry that can be selected is known (gRootSelection).
void qvx7_SelectOnlyRootEntry(Entity &entry);
// After a root entry was selected some other way: the next qvx7_SelectOnlyRootEntry walks the group.
void qvx7_ForgetRootSelection(void);
// The editor's selected object (selHuman) after a selection was made: the object of the root entry
// when it is the only one selected, else none.
void qvx7_TakeSelectedObjectFromRoot(void);
int32_t qvx7_GetHumanEntityNumberInGroup(const Group *group, const Human *object);
int32_t qvx7_GetLightEntityNumberInGroup(const Group *group, int light);
int32_t qvx7_GetLinkedEntityNumberInGroup(const Group *group, uint16_t kind, const void *thing);
int32_t qvx7_GetGroupEntityNumberInGroup(const Group *group, const Group *member);

// Removes member `number` (-1 does nothing), moving the later ones down; the list is released at
// 0. The root group keeps its room, and the links of the entries that moved are re-pointed;
// bodies' user data is left.
void qvx7_RemoveEntityFromGroup(Group *group, int32_t number);

// Takes the thing out of every nested group (the kind-6 entries of the root); its root entry stays.
void qvx7_RemoveHumanFromAllGroups(const Human *object);
void qvx7_RemoveLinkedFromAllGroups(uint16_t kind, const void *thing);
void qvx7_RemoveLightFromAllGroups(int light);
void qvx7_RemoveCameraFromAllGroups(void);
// Takes every object entry out of the root group and every nested group at once, the other entries
// keeping their order: the scene clear's removal of all objects, one pass over each group.
void qvx7_RemoveAllObjectEntries(void);

// True when `inner` is `outer` or lies in it, at any depth: adding outer to inner would close a
// cycle.
bool qvx7_GroupContains(const Group *outer, const Group *inner);

// The group bearing exactly the name, or null.
Group *qvx7_GetGroupByName(const char *name);
// The group of that name, or a new empty one appended to the root group; null, with a console line,
// when the name is too long for the field.
Group *qvx7_MakeGroup(const char *name);
// The new name, unless it is too long or another group bears it (a console line).
void qvx7_RenameGroup(Group *group, const char *name);
// Takes the group out of every group and out of the root and frees its member list; the record
// itself stays, so a script's stale handle reads an empty group.
void qvx7_DeleteGroup(Group *group);
// True when a kind-6 entry of the root names the group.
bool qvx7_GroupIsLiving(const Group *group);

// Every object body's user data becomes its record; every object's entity link its root entry.
void qvx7_RebuildEntityLinks(void);

// After object `removed` left gObjects (gNumObjects not yet lowered): every member entry of kind 2,
// in any group, naming a later object names the one before it.
void qvx7_CloseObjectIndexGap(uint32_t removed);
