// Preparing memory that is about to be filled.
#pragma once

#include <cstddef>

// Makes the operating system map the whole pages inside [begin, begin + bytes) for writing in one go,
// instead of one page fault at a time as they are first written, in large pages where it can (fewer
// pages to map and account for). The contents do not change. Does nothing where the system cannot,
// or for less than a megabyte, where the faults cost little.
void plat_PrepareForWriting(void *begin, size_t bytes);
