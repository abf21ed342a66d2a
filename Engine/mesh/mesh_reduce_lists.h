// The reduction's working lists of each vertex (the triangles on it and its neighbours) in one pool.
//
// Every vertex owns one region of 16, 32, 64 ... words: four header words, then its triangles from the
// front and its neighbours from the back, so either list grows into the gap between them. The regions of
// the start lie in vertex order, one cache line for a vertex of six triangles; a region that is
// outgrown or let go is kept on a free list of its size, and the next vertex to need that size (most
// often the target of the collapse that just let go of it) takes it while it is still in the cache.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "mesh/mesh_work_allocator.h"

class ReductionLists {
public:
    explicit ReductionLists(size_t words) { Reserve(words); }
    ~ReductionLists() { free(pool_); }
    ReductionLists(const ReductionLists &) = delete;
    ReductionLists &operator=(const ReductionLists &) = delete;

    // A new region with room for `entries` list entries, both lists empty; the pool may move.
    uint32_t Allocate(uint32_t entries, uint8_t selected)
    {
        uint32_t size = kSmallest, sizeClass = 0;
        while (size - kHeader < entries) size *= 2, sizeClass++;
        if (sizeClass >= free_.size()) free_.resize(sizeClass + 1);
        uint32_t region;
        if (!free_[sizeClass].empty()) {
            region = free_[sizeClass].back();
            free_[sizeClass].pop_back();
        } else {
            if (used_ + size > room_) Reserve((used_ + size) * 2);
            region = (uint32_t)used_;
            used_ += size;
        }
        uint32_t *header = pool_ + region;
        header[kFaceCount] = header[kNeighbourCount] = 0;
        header[kRoom] = size - kHeader;
        header[kSelected] = selected;
        return region;
    }

    void Release(uint32_t region)
    {
        uint32_t size = pool_[region + kRoom] + kHeader, sizeClass = 0;
        while (size > kSmallest) size /= 2, sizeClass++;
        free_[sizeClass].push_back(region);
    }

    uint32_t FaceCount(uint32_t region) const { return pool_[region + kFaceCount]; }
    uint32_t NeighbourCount(uint32_t region) const { return pool_[region + kNeighbourCount]; }
    uint32_t Room(uint32_t region) const { return pool_[region + kRoom]; }
    bool Selected(uint32_t region) const { return pool_[region + kSelected] != 0; }
    uint32_t *Faces(uint32_t region) { return pool_ + region + kHeader; }
    uint32_t *Neighbours(uint32_t region)
    {
        return pool_ + region + kHeader + pool_[region + kRoom] - pool_[region + kNeighbourCount];
    }
    void SetFaceCount(uint32_t region, uint32_t count) { pool_[region + kFaceCount] = count; }
    void SetNeighbourCount(uint32_t region, uint32_t count) { pool_[region + kNeighbourCount] = count; }

    // The region moved to one with room for `entries`, both lists kept; the old one is let go.
    uint32_t Grow(uint32_t region, uint32_t entries)
    {
        const uint32_t grown = Allocate(entries, (uint8_t)Selected(region));
        const uint32_t faces = FaceCount(region), neighbours = NeighbourCount(region);
        SetFaceCount(grown, faces);
        SetNeighbourCount(grown, neighbours);
        memcpy(Faces(grown), Faces(region), faces * sizeof(uint32_t));
        memcpy(Neighbours(grown), Neighbours(region), neighbours * sizeof(uint32_t));
        Release(region);
        return grown;
    }

private:
    enum : uint32_t { kFaceCount, kNeighbourCount, kRoom, kSelected, kHeader };
    static const uint32_t kSmallest = 16;  // words: one cache line

    void Reserve(size_t words)
    {
        uint32_t *grown = MeshWorkAllocator<uint32_t>().allocate(words);
        if (pool_) memcpy(grown, pool_, used_ * sizeof(uint32_t));
        free(pool_);
        pool_ = grown;
        room_ = words;
    }

    uint32_t *pool_ = nullptr;
    size_t used_ = 0, room_ = 0;
    std::vector<std::vector<uint32_t>> free_;  // free regions by size class
};
