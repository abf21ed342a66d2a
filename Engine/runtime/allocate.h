// Allocation with the engine's one policy for running out of memory: a message on the standard error
// stream naming what could not be allocated, then the program ends. Callers never see a null block.
#pragma once

#include <cstddef>

// Prints "Out of memory allocating <what> (<bytes> bytes)." and aborts.
[[noreturn]] void qvx7_OutOfMemory(const char *what, size_t bytes);

// A zeroed block of count records of size bytes each; room for at least one byte even when count is 0.
void *qvx7_AllocateZeroed(size_t count, size_t size, const char *what);

// The block (null for a new one) moved or resized to count records of size bytes, the old contents kept
// up to the smaller size; at least one byte, so a count of 0 never releases the block.
void *qvx7_Reallocate(void *block, size_t count, size_t size, const char *what);

// Typed forms of the two.
template <class Record>
Record *qvx7_AllocateRecords(size_t count, const char *what)
{
    return static_cast<Record *>(qvx7_AllocateZeroed(count, sizeof(Record), what));
}

template <class Record>
Record *qvx7_ReallocateRecords(Record *records, size_t count, const char *what)
{
    return static_cast<Record *>(qvx7_Reallocate(records, count, sizeof(Record), what));
}
