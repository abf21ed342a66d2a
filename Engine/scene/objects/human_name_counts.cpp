// The table of name counts: open addressing with linear probing; a removal moves later slots of
// the run back, so that no lookup has to step over removed names.
#include "scene/objects/human_name_counts.h"

#include <cstring>

// Of the name as the name field holds it: a longer name counts as its first kNameLength characters.
static const size_t kNameLength = kHumanNameSize - 1;

static uint32_t NameHash(const char *name)
{
    uint32_t h = 2166136261u;  // FNV-1a, then mixed so that the low bits depend on every byte
    for (size_t k = 0; k < kNameLength && name[k]; k++) h = (h ^ (unsigned char)name[k]) * 16777619u;
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    return h ? h : 1;  // 0 marks an empty slot
}

uint32_t HumanNameCounts::Find(const char *name, uint32_t hash) const
{
    const uint32_t mask = (uint32_t)slots.size() - 1;
    for (uint32_t i = hash & mask;; i = (i + 1) & mask) {
        if (!hashes[i]) return i;
        if (hashes[i] == hash && strncmp(slots[i].name, name, kNameLength) == 0) return i;
    }
}

// Keeps at least a quarter of the slots empty, so that a probe ends soon.
void HumanNameCounts::Grow()
{
    std::vector<Slot> oldSlots;
    std::vector<uint32_t> oldHashes;
    oldSlots.swap(slots);
    oldHashes.swap(hashes);
    slots.resize(oldSlots.empty() ? 64 : 2 * oldSlots.size());
    hashes.assign(slots.size(), 0);
    for (size_t k = 0; k < oldSlots.size(); k++) {
        if (!oldHashes[k]) continue;
        const uint32_t i = Find(oldSlots[k].name, oldHashes[k]);
        slots[i] = oldSlots[k];
        hashes[i] = oldHashes[k];
    }
}

HumanNameCounts::Slot &HumanNameCounts::SlotFor(const char *name)
{
    if (4 * (used + 1) > 3 * slots.size()) Grow();
    const uint32_t hash = NameHash(name);
    const uint32_t i = Find(name, hash);
    Slot &s = slots[i];
    if (!hashes[i]) {
        s.count = 0;
        strncpy(s.name, name, kNameLength);
        s.name[kNameLength] = '\0';
        hashes[i] = hash;
        used++;
    }
    return s;
}

bool HumanNameCounts::Add(const char *name)
{
    return SlotFor(name).count++ == 0;
}

bool HumanNameCounts::AddIfFree(const char *name)
{
    Slot &s = SlotFor(name);
    if (s.count) return false;
    s.count = 1;
    return true;
}

bool HumanNameCounts::Drop(const char *name)
{
    if (slots.empty()) return false;
    uint32_t hole = Find(name, NameHash(name));
    if (!hashes[hole] || --slots[hole].count) return false;
    used--;
    // A later slot of the run moves into the hole unless its name's first slot lies after the hole.
    const uint32_t mask = (uint32_t)slots.size() - 1;
    for (uint32_t j = (hole + 1) & mask; hashes[j]; j = (j + 1) & mask) {
        const uint32_t first = hashes[j] & mask;
        if (((j - first) & mask) < ((j - hole) & mask)) continue;
        slots[hole] = slots[j];
        hashes[hole] = hashes[j];
        hole = j;
    }
    hashes[hole] = 0;
    return true;
}

bool HumanNameCounts::Contains(const char *name) const
{
    return !slots.empty() && hashes[Find(name, NameHash(name))] != 0;
}

void HumanNameCounts::Clear()
{
    std::vector<Slot>().swap(slots);
    std::vector<uint32_t>().swap(hashes);
    used = 0;
}
