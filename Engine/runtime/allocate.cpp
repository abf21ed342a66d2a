// Allocation with the engine's one policy for running out of memory.
#include "runtime/allocate.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

void qvx7_OutOfMemory(const char *what, size_t bytes)
{
    fprintf(stderr, "Out of memory allocating %s (%zu bytes).\n", what, bytes);
    abort();
}

// count * size, or the failure when the product does not fit.
static size_t BlockBytes(size_t count, size_t size, const char *what)
{
    if (size != 0 && count > SIZE_MAX / size) qvx7_OutOfMemory(what, SIZE_MAX);
    size_t bytes = count * size;
    return bytes ? bytes : 1;
}

void *qvx7_AllocateZeroed(size_t count, size_t size, const char *what)
{
    size_t bytes = BlockBytes(count, size, what);
    void *block = calloc(1, bytes);
    if (!block) qvx7_OutOfMemory(what, bytes);
    return block;
}

void *qvx7_Reallocate(void *block, size_t count, size_t size, const char *what)
{
    size_t bytes = BlockBytes(count, size, what);
    void *moved = realloc(block, bytes);
    if (!moved) qvx7_OutOfMemory(what, bytes);
    return moved;
}
