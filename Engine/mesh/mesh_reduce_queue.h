// The reduction's priority queue of vertices by collapse cost and then position.
//
// A new cost does not move the vertex's old entry: it adds an entry, and entries whose cost is no
// longer the vertex's are dropped when they come up. The entries below a limit sit in a small four-way
// heap that stays in the cache; the rest wait unsorted in a list that only grows at its end, and when the
// heap runs dry the cheapest eighth or so of that list moves into it. Most new costs are above the limit
// (a collapse makes its neighbourhood dearer), so they cost an append.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "mesh/mesh_work_allocator.h"

class ReductionQueue {
public:
    explicit ReductionQueue(uint32_t vertices) : key_(vertices, NAN) {}

    // Every vertex enters with its cost.
    void Build(const float *costs)
    {
        const uint32_t n = (uint32_t)key_.size();
        waiting_.resize(n);
        for (uint32_t v = 0; v < n; v++) waiting_[v] = Entry{key_[v] = Key(costs[v]), v};
    }

    // v's cost is now `cost` (a cost that is not a number sorts last).
    void Update(uint32_t v, float cost)
    {
        const float key = Key(cost);
        if (key == key_[v]) return;  // its entry stands
        key_[v] = key;
        const Entry e = {key, v};
        if (Before(limit_, e)) waiting_.push_back(e);
        else Push(e);
    }

    void Remove(uint32_t v) { key_[v] = NAN; }

    // The cheapest vertex, the lowest position among equal costs; false when none is left.
    bool Top(uint32_t *v)
    {
        for (;;) {
            if (heap_.empty() && !Refill()) return false;
            const Entry &top = heap_[0];
            if (top.key == key_[top.vertex]) {
                *v = top.vertex;
                return true;
            }
            Pop();
        }
    }

private:
    struct Entry {
        float key;
        uint32_t vertex;
    };
    static float Key(float cost) { return std::isnan(cost) ? INFINITY : cost; }
    static bool Before(const Entry &a, const Entry &b) { return a.key != b.key ? a.key < b.key : a.vertex < b.vertex; }

    // Moves the waiting entries up to a new limit into the heap, dropping those that no longer stand;
    // false when none is left.
    bool Refill()
    {
        uint32_t kept = 0;
        for (const Entry &e : waiting_)
            if (e.key == key_[e.vertex]) waiting_[kept++] = e;
        waiting_.resize(kept);
        if (waiting_.empty()) return false;
        // The limit is an entry itself, so at least that one moves.
        const size_t samples = std::min<size_t>(waiting_.size(), 1024);
        sample_.clear();
        for (size_t i = 0; i < samples; i++) sample_.push_back(waiting_[i * waiting_.size() / samples]);
        const auto at = sample_.begin() + (samples - 1) / 8;
        std::nth_element(sample_.begin(), at, sample_.end(), Before);
        limit_ = *at;
        kept = 0;
        for (const Entry &e : waiting_) {
            if (Before(limit_, e)) waiting_[kept++] = e;
            else heap_.push_back(e);
        }
        waiting_.resize(kept);
        for (size_t i = heap_.size() / 4 + 1; i-- > 0;)
            if (i < heap_.size()) Down(i, heap_[i]);
        return true;
    }

    void Push(const Entry &e)
    {
        size_t i = heap_.size();
        heap_.push_back(e);
        while (i > 0 && Before(e, heap_[(i - 1) / 4])) {
            heap_[i] = heap_[(i - 1) / 4];
            i = (i - 1) / 4;
        }
        heap_[i] = e;
    }

    void Pop()
    {
        const Entry last = heap_.back();
        heap_.pop_back();
        if (!heap_.empty()) Down(0, last);
    }

    void Down(size_t i, Entry e)
    {
        const size_t n = heap_.size();
        for (;;) {
            const size_t first = 4 * i + 1;
            if (first >= n) break;
            size_t best = first;
            for (size_t c = first + 1; c < first + 4 && c < n; c++)
                if (Before(heap_[c], heap_[best])) best = c;
            if (!Before(heap_[best], e)) break;
            heap_[i] = heap_[best];
            i = best;
        }
        heap_[i] = e;
    }

    std::vector<float, MeshWorkAllocator<float>> key_;  // each vertex's cost as ordered here; not a number once it is gone
    std::vector<Entry> heap_;                           // the entries up to limit_
    std::vector<Entry, MeshWorkAllocator<Entry>> waiting_;  // the entries past limit_, in no order
    std::vector<Entry> sample_;     // Refill's choice of the limit
    Entry limit_ = {-INFINITY, 0};  // nothing is at or below it until the first refill
};
