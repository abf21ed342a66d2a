// How many objects bear each name, in one table of slots probed in a row: a scene makes thousands
// of objects, and each new object's name is looked up (most often not found) before it is given.
// Map nodes spread over the heap cost a cache miss each on every lookup.
#pragma once

#include <cstdint>
#include <vector>

#include "model/human.h"

struct HumanNameCounts {
    // Counts an object bearing the name; true when it is the first.
    bool Add(const char *name);
    // Counts the first bearer of a name no object bears and returns true; counts nothing and
    // returns false when the name is borne.
    bool AddIfFree(const char *name);
    // Counts one object fewer bearing the name; true when the last one went.
    bool Drop(const char *name);
    bool Contains(const char *name) const;
    void Clear();

private:
    struct Slot {
        uint32_t count;  // bearers
        char name[kHumanNameSize];
    };
    // The slot holding the name, or the empty slot where it would go.
    uint32_t Find(const char *name, uint32_t hash) const;
    // The name's slot, holding the name, with no bearers when it had none (the caller counts one).
    Slot &SlotFor(const char *name);
    void Grow();

    std::vector<uint32_t> hashes;  // by slot, 0 for an empty one: a probe reads a slot only on a match
    std::vector<Slot> slots;       // a power of two of them, or none
    uint32_t used = 0;
};
