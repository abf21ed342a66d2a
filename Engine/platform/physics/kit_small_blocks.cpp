// Bullet's small blocks (broadphase tree nodes and proxies, small arrays) packed by size.
//
// Bullet allocates each node of its broadphase trees on its own. Between the allocations of a
// scene's other records, a tree of 10,000 bodies lay spread over tens of megabytes, and every
// insert, move and pair search walked a path of cache and TLB misses through it, a path longer
// with every body. Here blocks up to kLargestSmallBlock bytes come from one address range
// reserved per size, so a tree's nodes lie side by side; larger blocks go to malloc. A freed
// block waits in its size's free list for the next block of that size and is never given back.
// The physics runs on one thread.
#include "platform/physics/kit_internal.h"
#include "platform/sanitizers.h"

#include <sys/mman.h>

#include <cstdlib>

#if QVX_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/lsan_interface.h>
#define KIT_POISON(block, bytes) ASAN_POISON_MEMORY_REGION(block, bytes)
#define KIT_UNPOISON(block, bytes) ASAN_UNPOISON_MEMORY_REGION(block, bytes)
// Bullet's small records hold its larger arrays: the leak checker looks for pointers in the
// ranges as it does in malloc's blocks, and scans them whole, so they are small when checked.
#define KIT_SCAN_FOR_POINTERS(begin, bytes) __lsan_register_root_region(begin, bytes)
const size_t kRangeBytes = size_t(1) << 20;
#else
#define KIT_POISON(block, bytes) ((void)(block), (void)(bytes))
#define KIT_UNPOISON(block, bytes) ((void)(block), (void)(bytes))
#define KIT_SCAN_FOR_POINTERS(begin, bytes) ((void)(begin), (void)(bytes))
const size_t kRangeBytes = size_t(64) << 20;  // address space reserved per size
#endif

namespace {

const size_t kGrain = 16;                              // block sizes step by this; malloc's alignment
const size_t kLargestSmallBlock = 256;                 // with Bullet's alignment header
const size_t kSizes = kLargestSmallBlock / kGrain;     // size s serves blocks of (s + 1) x kGrain bytes

struct SmallBlocks {
    char *base = nullptr;  // kSizes ranges of kRangeBytes; pages are taken as they are first written
    char *next[kSizes];    // the first never used byte of each range
    void *freed[kSizes];   // each freed block's first bytes point to the one freed before it
};

SmallBlocks gBlocks;

size_t blockBytes(size_t size) { return (size + 1) * kGrain; }

void *allocate(size_t bytes)
{
    if (bytes == 0 || bytes > kLargestSmallBlock)
        return malloc(bytes);
    const size_t size = (bytes - 1) / kGrain;
    if (void *block = gBlocks.freed[size]) {
        KIT_UNPOISON(block, blockBytes(size));
        gBlocks.freed[size] = *static_cast<void **>(block);
        return block;
    }
    char *&next = gBlocks.next[size];
    if (next + blockBytes(size) > gBlocks.base + (size + 1) * kRangeBytes)
        return malloc(bytes);  // the size's range is used up
    void *block = next;
    next += blockBytes(size);
    return block;
}

void release(void *block)
{
    char *at = static_cast<char *>(block);
    // Blocks from before the pool was installed, and the larger ones, are malloc's.
    if (at < gBlocks.base || at >= gBlocks.base + kSizes * kRangeBytes) {
        free(block);
        return;
    }
    const size_t size = size_t(at - gBlocks.base) / kRangeBytes;
    *static_cast<void **>(block) = gBlocks.freed[size];
    gBlocks.freed[size] = block;
    KIT_POISON(block, blockBytes(size));
}

}  // namespace

void kitcore::installSmallBlocks()
{
    if (gBlocks.base)
        return;
    void *ranges = mmap(nullptr, kSizes * kRangeBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE,
                        -1, 0);
    if (ranges == MAP_FAILED)
        return;  // Bullet keeps malloc
    gBlocks.base = static_cast<char *>(ranges);
    KIT_SCAN_FOR_POINTERS(ranges, kSizes * kRangeBytes);
    for (size_t size = 0; size < kSizes; size++) {
        gBlocks.next[size] = gBlocks.base + size * kRangeBytes;
        gBlocks.freed[size] = nullptr;
    }
    btAlignedAllocSetCustom(allocate, release);
}
