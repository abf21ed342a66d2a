// An allocator for the working arrays of a mesh operation that reads them in no order: every block
// starts on a cache line, and a block of a megabyte or more is aligned to the large page size and asked
// for in large pages, so that its scattered reads miss the address translation cache far less often.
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
        const size_t bytes = n * sizeof(T), align = bytes < kLarge ? kLine : kLargePage;
        const size_t rounded = (bytes + align - 1) / align * align;
        void *block = aligned_alloc(align, rounded ? rounded : align);
        if (!block) qvx7_OutOfMemory("a mesh work array", rounded);
        if (align == kLargePage) plat_PrepareForWriting(block, rounded);
        return static_cast<T *>(block);
    }
    void deallocate(T *block, size_t) { free(block); }

    template <class U>
    bool operator==(const MeshWorkAllocator<U> &) const { return true; }
    template <class U>
    bool operator!=(const MeshWorkAllocator<U> &) const { return false; }

private:
    static const size_t kLine = 64, kLarge = (size_t)1 << 20, kLargePage = (size_t)2 << 20;
};
