// The process's resident anonymous memory, for the benchmarks that measure a level's memory.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

// Bytes of anonymous memory the process has resident (what it allocated and wrote, the GL driver's
// included; not the pages of program and library files).
inline double ResidentAnonymousBytes()
{
    double bytes = 0.0;
    FILE *f = fopen("/proc/self/status", "r");
    char line[256];
    while (f && fgets(line, sizeof line, f))
        if (strncmp(line, "RssAnon:", 8) == 0) bytes = 1024.0 * strtod(line + 8, nullptr);
    if (f) fclose(f);
    return bytes;
}
