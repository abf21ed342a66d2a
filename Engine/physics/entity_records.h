// Entities and groups: the member records through which groups, the editor and the contact filter
// name the placed things.
#pragma once

#include <cstdint>

#include "runtime/entity_kind.h"

struct Group;

// One member of a group. A new entry is all zero except what its creator sets.
struct Entity {
    uint16_t kind;          // EntityKind
    void *link;             // the ParticleSystem, SoundEmitter or Group of kinds 4, 5 and 6
    int8_t light;           // the light, 0 to 7, of kind 3
    uint32_t index;         // the object's index in gObjects, kind 2
    float boxMin[3];        // the thing's box in world coordinates
    float boxMax[3];
    uint8_t selected;       // part of the editor's selection
    uint32_t id;            // unique among the living entries of the root group; names the entity in
                            // the disabled collision pairs
    uint8_t collides;       // clear: the thing's bodies reject every contact
};

struct Group {
    char name[256];
    uint32_t count;         // member entries
    int32_t depth;          // work value of the group listing and the level script writer
    Entity *members;        // none while count is 0
    float boxMin[3];        // the union of the members' boxes
    float boxMax[3];
    uint32_t madeByLevelCode;  // which level script own code made it (0: none); a save writing that code leaves it out
};

inline Group *qvx7_EntityGroup(const Entity &e) { return static_cast<Group *>(e.link); }
