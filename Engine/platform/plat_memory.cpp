// The process's memory policy, and preparing memory that is about to be filled.
#include "platform/plat_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>

namespace {

const uintptr_t kPage = 4096;

// Whether the page at `at` is mapped already.
bool PageMapped(uintptr_t at)
{
    unsigned char in = 0;
    return mincore((void *)at, kPage, &in) == 0 && (in & 1);
}

}  // namespace

void plat_PrepareForWriting(void *begin, size_t bytes)
{
    const uintptr_t first = ((uintptr_t)begin + kPage - 1) & ~(kPage - 1);
    const uintptr_t end = ((uintptr_t)begin + bytes) & ~(kPage - 1);
    if (end <= first || end - first < ((uintptr_t)1 << 20)) return;
#ifdef MADV_POPULATE_WRITE
    // A block made of memory the process had before and got back is mapped already, and walking its
    // pages again would cost more than it saves. The heap hands out and takes back memory from its
    // end, so a block whose first and last pages are mapped is taken to be mapped whole; a page that
    // is not after all is faulted in when written, as without this call.
    if (!PageMapped(first) || !PageMapped(end - kPage)) madvise((void *)first, end - first, MADV_POPULATE_WRITE);
#endif
}

void plat_KeepFreedMemoryForReuse(void)
{
    mallopt(M_MMAP_THRESHOLD, 32 << 20);  // the largest the allocator accepts
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
}
