// The process's memory policy, and preparing memory that is about to be filled.
#pragma once

#include <cstddef>

// Makes the operating system map the whole pages inside [begin, begin + bytes) for writing in one go,
// instead of one page fault at a time as they are first written; memory the process had mapped before
// is left as it is. The contents do not change. Does nothing where the system cannot, or for less than
// a megabyte, where the faults cost little.
//
// The pages are ordinary ones. Memory that asks for large pages makes the system gather free memory into
// them first, and where free memory is scattered (a machine up for some hours) the process waits: a
// 178 MB level mesh took 2.2 s to map that way against 55-75 ms in ordinary pages, while the fewer
// address translation misses of large pages saved at best a tenth of what used the memory.
void plat_PrepareForWriting(void *begin, size_t bytes);

// Set once at start-up, before anything large is allocated: blocks up to 32 MB come from the heap, and
// freed memory stays with the process (up to 256 MB at the heap's end) for the next allocation. A
// model or level loaded again after a clear then refills pages the process already has, instead of
// the system clearing and mapping fresh ones for every large array, each time. The cost: the process
// keeps its peak size while it runs.
void plat_KeepFreedMemoryForReuse(void);
