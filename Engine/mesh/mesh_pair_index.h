// Flat hash indexes for the bulk mesh edits, keyed by 64-bit keys such as unordered vertex pairs.
//
// Subdivision and extrusion look up edges by their ends and triangles by their sides once per corner and
// side of every edited triangle, and append records as they go. These tables keep everything in a few
// flat arrays sized once from the mesh (open addressing with linear probing), so an edit of n triangles
// makes a handful of allocations instead of one per key.
//
//   PairIndex  key -> one uint32 value (first edge by its ends, or a set when the value is unused)
//   PairLists  key -> the uint32 values appended under it, in the order of appending
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/mesh_pair_key.h"

class PairIndex {
public:
    // Room for about `expected` keys before the table doubles.
    explicit PairIndex(size_t expected = 16) { Allocate(expected); }

    // The value stored under key, or null.
    const uint32_t *Find(uint64_t key) const
    {
        if (key == kEmpty) return hasEmptyKey_ ? &emptyKeyValue_ : nullptr;
        for (size_t s = Slot(key);; s = (s + 1) & mask_) {
            if (keys_[s] == key) return &values_[s];
            if (keys_[s] == kEmpty) return nullptr;
        }
    }
    uint32_t *Find(uint64_t key) { return const_cast<uint32_t *>(static_cast<const PairIndex *>(this)->Find(key)); }
    bool Contains(uint64_t key) const { return Find(key) != nullptr; }

    // Stores value under key unless the key is there already; returns whether it was stored.
    bool Insert(uint64_t key, uint32_t value)
    {
        if (key == kEmpty) {
            if (hasEmptyKey_) return false;
            hasEmptyKey_ = true;
            emptyKeyValue_ = value;
            return true;
        }
        if ((used_ + 1) * 2 > keys_.size()) Grow();
        for (size_t s = Slot(key);; s = (s + 1) & mask_) {
            if (keys_[s] == key) return false;
            if (keys_[s] == kEmpty) {
                keys_[s] = key;
                values_[s] = value;
                used_++;
                return true;
            }
        }
    }

private:
    static constexpr uint64_t kEmpty = ~0ull;  // marks a free slot; a real key of all ones is kept apart

    size_t Slot(uint64_t key) const { return (size_t)((key * 0x9E3779B97F4A7C15ull) >> shift_); }

    void Allocate(size_t expected)
    {
        size_t room = 16;
        unsigned bits = 4;
        while (room < expected * 2) room *= 2, bits++;
        keys_.assign(room, kEmpty);
        values_.assign(room, 0);
        mask_ = room - 1;
        shift_ = 64 - bits;
        used_ = 0;
    }

    void Grow()
    {
        std::vector<uint64_t> keys;
        std::vector<uint32_t> values;
        keys.swap(keys_);
        values.swap(values_);
        Allocate(keys.size());
        for (size_t s = 0; s < keys.size(); s++) {
            if (keys[s] != kEmpty) Insert(keys[s], values[s]);
        }
    }

    std::vector<uint64_t> keys_;
    std::vector<uint32_t> values_;
    size_t mask_ = 0, used_ = 0;
    unsigned shift_ = 0;
    bool hasEmptyKey_ = false;
    uint32_t emptyKeyValue_ = 0;
};

class PairLists {
public:
    explicit PairLists(size_t expectedKeys = 16, size_t expectedValues = 16) : lists_(expectedKeys)
    {
        heads_.reserve(expectedKeys);
        nodes_.reserve(expectedValues);
    }

    void Append(uint64_t key, uint32_t value)
    {
        uint32_t node = (uint32_t)nodes_.size();
        nodes_.push_back({value, kEnd});
        if (lists_.Insert(key, (uint32_t)heads_.size())) {
            heads_.push_back({node, node});
            return;
        }
        Ends &list = heads_[*lists_.Find(key)];
        nodes_[list.last].next = node;
        list.last = node;
    }

    // The first node of key's list, or End(); Value and Next walk it. Walking by node number stays
    // valid while values are appended, also to the list being walked.
    uint32_t First(uint64_t key) const
    {
        const uint32_t *list = lists_.Find(key);
        return list ? heads_[*list].first : kEnd;
    }
    uint32_t Next(uint32_t node) const { return nodes_[node].next; }
    uint32_t Value(uint32_t node) const { return nodes_[node].value; }
    static constexpr uint32_t End() { return kEnd; }

private:
    static constexpr uint32_t kEnd = 0xFFFFFFFFu;
    struct Node {
        uint32_t value, next;
    };
    struct Ends {
        uint32_t first, last;
    };
    PairIndex lists_;  // key -> its entry in heads_
    std::vector<Ends> heads_;
    std::vector<Node> nodes_;
};
