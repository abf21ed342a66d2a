// Preparing memory that is about to be filled.
#pragma once

#include <cstddef>

// Makes the operating system map the whole pages inside [begin, begin + bytes) for writing in one go,
// instead of one page fault at a time as they are first written. The contents do not change. Does
// nothing where the system cannot, or for less than a megabyte, where the faults cost little.
void plat_PrepareForWriting(void *begin, size_t bytes);

// The same for a block that keeps its place and size until it is freed, in large pages where the
// system offers them: fewer pages to map and account for. (A block that is later moved or grown
// would lose more to splitting its large pages than it gains.)
void plat_PrepareFixedBlockForWriting(void *begin, size_t bytes);
