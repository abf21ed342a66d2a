// An allocator for the working arrays of a mesh operation that reads them in no order: every block
// starts on a cache line, so that no record straddles two, and a large block is mapped in one go.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/plat_memory.h"
#include "runtime/allocate.h"

template <class T>
struct MeshWorkAllocator {
    using value_type = T;

    MeshWorkAllocator() = default;
    template <class U>
    MeshWorkAllocator(const MeshWorkAllocator<U> &) {}

    T *allocate(size_t n)
    {
        const size_t bytes = n * sizeof(T), rounded = (bytes + kLine - 1) / kLine * kLine;
        void *block = aligned_alloc(kLine, rounded ? rounded : kLine);
        if (!block) qvx7_OutOfMemory("a mesh work array", rounded);
        plat_PrepareForWriting(block, rounded);
        return static_cast<T *>(block);
    }
    void deallocate(T *block, size_t) { free(block); }

    template <class U>
    bool operator==(const MeshWorkAllocator<U> &) const { return true; }
    template <class U>
    bool operator!=(const MeshWorkAllocator<U> &) const { return false; }

private:
    static const size_t kLine = 64;
};
