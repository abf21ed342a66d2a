// The hand-over to sscanf for the number forms the inline readers leave to it.
#include "runtime/number_scan.h"

#include <cstdio>

namespace number_scan {

// sscanf's reading of one field, with the count of characters it took.
static const char *ReadBySscanf(const char *text, const char *format, void *out)
{
    int taken = -1;
    if (sscanf(text, format, out, &taken) != 1 || taken < 0) return nullptr;
    return text + taken;
}

const char *ReadIntBySscanf(const char *text, int *out) { return ReadBySscanf(text, "%d%n", out); }

const char *ReadFloatBySscanf(const char *text, float *out) { return ReadBySscanf(text, "%f%n", out); }

}  // namespace number_scan
