// The reduction's priority queue of vertices by collapse cost and then position.
//
// A new cost does not move the vertex's old entry: it adds an entry, and entries whose cost is no
// longer the vertex's are dropped when they come up. The entries below a limit sit in a small four-way
// heap that stays in the cache; the rest wait unsorted in a list that only grows at its end, and when the
// heap runs dry the cheapest eighth or so of that list moves into it. Most new costs are above the limit
// (a collapse makes its neighbourhood dearer), so they cost an append. The cheapest few entries leave
// the heap for a short sorted front, so that the caller can see which vertices come up next and fetch
// what they will need ahead of time.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include <xmmintrin.h>

#include "mesh/mesh_work_allocator.h"

class ReductionQueue {
public:
    explicit ReductionQueue(uint32_t vertices) : key_(vertices, kGone) {}

    // Every vertex enters with its cost, costOf(vertex).
    template <class CostOf>
    void Build(CostOf costOf)
    {
        const uint32_t n = (uint32_t)key_.size();
        waiting_.resize(n);
        for (uint32_t v = 0; v < n; v++) waiting_[v] = EntryOf(key_[v] = Key(costOf(v)), v);
    }

    // v's cost is now `cost` (a cost that is not a number sorts last).
    void Update(uint32_t v, float cost)
    {
        const uint32_t key = Key(cost);
        if (key == key_[v]) return;  // its entry stands
        key_[v] = key;
        const Entry e = EntryOf(key, v);
        if (limit_ < e) waiting_.push_back(e);
        else if (frontSize_ > 0 && e < front_[frontSize_ - 1]) ToFront(e);
        else Push(e);
    }

    void Remove(uint32_t v) { key_[v] = kGone; }

    // The cheapest vertex, the lowest position among equal costs; false when none is left.
    bool Top(uint32_t *v)
    {
        for (;;) {
            while (frontSize_ < kAhead && (!heap_.empty() || Refill())) {
                step_[frontSize_] = 0;
                front_[frontSize_++] = heap_[0];
                Pop();
            }
            if (frontSize_ == 0) return false;
            const Entry top = front_[0];
            if (Stands(top)) {
                *v = VertexOf(top);
                return true;
            }
            Erase(0);
        }
    }

    // The vertices of the entries that follow the top, cheapest first (some may no longer stand): the
    // first `Ahead()` of them, in the order they come up unless costs computed meanwhile come between.
    // Each carries a count for the caller, 0 when it entered the front, raised by NextStep.
    static const uint32_t kAhead = 32;
    uint32_t Ahead() const { return frontSize_ == 0 ? 0 : frontSize_ - 1; }
    uint32_t Upcoming(uint32_t i) const { return VertexOf(front_[i + 1]); }
    // Where v's key is kept, which is read when v comes to the top.
    const uint32_t *KeyOf(uint32_t v) const { return &key_[v]; }
    uint32_t NextStep(uint32_t i) { return step_[i + 1] == 255 ? 255 : step_[i + 1]++; }
    // Drops upcoming entry i when it no longer stands (true), so that one that does can take its place.
    bool DropIfStale(uint32_t i)
    {
        if (Stands(front_[i + 1])) return false;
        Erase(i + 1);
        return true;
    }

private:
    // An entry is its cost's key above its vertex, so that one comparison of integers orders entries by
    // cost and then position, and picking the least of a node's children needs no branches.
    using Entry = uint64_t;
    // A cost as an integer of the same order: the bits of a positive float already sort as integers; a
    // negative one sorts in reverse, so its bits are flipped. Not a number counts as infinite, a negative
    // zero as zero.
    static uint32_t Key(float cost)
    {
        if (std::isnan(cost)) cost = INFINITY;
        if (cost == 0.0f) cost = 0.0f;
        uint32_t bits;
        memcpy(&bits, &cost, sizeof bits);
        return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
    }
    static constexpr uint32_t kGone = 0xFFFFFFFFu;  // the key of a vertex that left; Key never gives it
    static Entry EntryOf(uint32_t key, uint32_t v) { return (Entry)key << 32 | v; }
    static uint32_t VertexOf(Entry e) { return (uint32_t)e; }
    bool Stands(Entry e) const { return (uint32_t)(e >> 32) == key_[VertexOf(e)]; }

    // Moves the waiting entries up to a new limit into the heap, dropping those that no longer stand;
    // false when none is left.
    bool Refill()
    {
        // The keys the waiting entries are checked against lie in no order: each is fetched a few entries
        // ahead of its check.
        const size_t numWaiting = waiting_.size(), kFetchAhead = 16;
        size_t kept = 0;
        for (size_t i = 0; i < numWaiting; i++) {
            if (i + kFetchAhead < numWaiting) _mm_prefetch(reinterpret_cast<const char *>(&key_[VertexOf(waiting_[i + kFetchAhead])]), _MM_HINT_T0);
            const Entry e = waiting_[i];
            if (Stands(e)) waiting_[kept++] = e;
        }
        waiting_.resize(kept);
        if (waiting_.empty()) return false;
        // The limit is an entry itself, so at least that one moves.
        const size_t samples = std::min<size_t>(waiting_.size(), 1024);
        sample_.clear();
        for (size_t i = 0; i < samples; i++) sample_.push_back(waiting_[i * waiting_.size() / samples]);
        const auto at = sample_.begin() + (samples - 1) / 8;
        std::nth_element(sample_.begin(), at, sample_.end());
        limit_ = *at;
        kept = 0;
        for (const Entry e : waiting_) {
            if (limit_ < e) waiting_[kept++] = e;
            else heap_.push_back(e);
        }
        waiting_.resize(kept);
        for (size_t i = heap_.size() / 4 + 1; i-- > 0;)
            if (i < heap_.size()) Down(i, heap_[i]);
        return true;
    }

    void Erase(uint32_t at)
    {
        frontSize_--;
        for (uint32_t i = at; i < frontSize_; i++) front_[i] = front_[i + 1], step_[i] = step_[i + 1];
    }

    // e (cheaper than the last of the front) takes its place in the front; a full front's last entry
    // goes back to the heap, where every entry is at least as dear.
    void ToFront(Entry e)
    {
        if (frontSize_ == kAhead) Push(front_[--frontSize_]);
        uint32_t i = frontSize_++;
        for (; i > 0 && e < front_[i - 1]; i--) front_[i] = front_[i - 1], step_[i] = step_[i - 1];
        front_[i] = e;
        step_[i] = 0;
    }

    void Push(Entry e)
    {
        size_t i = heap_.size();
        heap_.push_back(e);
        while (i > 0 && e < heap_[(i - 1) / 4]) {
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
        const Entry *h = heap_.data();
        for (;;) {
            const size_t first = 4 * i + 1;
            // The children's children, where the next step goes, are fetched while these are compared.
            if (16 * i + 20 < n) {
                _mm_prefetch(reinterpret_cast<const char *>(h + 16 * i + 5), _MM_HINT_T0);
                _mm_prefetch(reinterpret_cast<const char *>(h + 16 * i + 20), _MM_HINT_T0);
            }
            size_t best = first;
            Entry least;
            if (first + 3 < n) {  // four children: the least of them by arithmetic, not by branches
                const size_t ab = first + (h[first + 1] < h[first]), cd = first + 2 + (h[first + 3] < h[first + 2]);
                const Entry a = h[ab], c = h[cd];
                const size_t right = 0 - (size_t)(c < a);  // all ones when the least is in the second pair
                best = ab ^ ((ab ^ cd) & right);
                least = a ^ ((a ^ c) & right);
            } else {
                if (first >= n) break;
                for (size_t c = first + 1; c < n; c++)
                    if (h[c] < h[best]) best = c;
                least = h[best];
            }
            if (!(least < e)) break;
            heap_[i] = least;
            i = best;
        }
        heap_[i] = e;
    }

    Entry front_[kAhead];     // the cheapest entries, in order, each at most any in the heap
    uint8_t step_[kAhead] = {};  // the caller's count of each
    uint32_t frontSize_ = 0;
    std::vector<uint32_t, MeshWorkAllocator<uint32_t>> key_;  // each vertex's cost as ordered here; kGone once it is gone
    std::vector<Entry> heap_;                                  // the entries up to limit_
    std::vector<Entry, MeshWorkAllocator<Entry>> waiting_;     // the entries past limit_, in no order
    std::vector<Entry> sample_;                                // Refill's choice of the limit
    Entry limit_ = 0;  // nothing is at or below it until the first refill: every key is above 0
};
