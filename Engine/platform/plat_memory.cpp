// Preparing memory that is about to be filled.
#include "platform/plat_memory.h"

#include <sys/mman.h>

#include <cstdint>

void plat_PrepareForWriting(void *begin, size_t bytes)
{
#ifdef MADV_POPULATE_WRITE
    const uintptr_t page = 4096;
    const uintptr_t first = ((uintptr_t)begin + page - 1) & ~(page - 1);
    const uintptr_t end = ((uintptr_t)begin + bytes) & ~(page - 1);
    if (end > first && end - first >= ((uintptr_t)1 << 20)) {
#ifdef MADV_HUGEPAGE
        madvise((void *)first, end - first, MADV_HUGEPAGE);  // only a hint: refused or not, the pages come
#endif
        madvise((void *)first, end - first, MADV_POPULATE_WRITE);
    }
#else
    (void)begin;
    (void)bytes;
#endif
}
