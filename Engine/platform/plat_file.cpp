// Reading a whole file into memory.
#include "platform/plat_file.h"

#include <cstdio>

bool plat_ReadFileToString(const char *path, std::string *out)
{
    FILE *f = path ? fopen(path, "rb") : nullptr;
    if (!f) return false;
    // Read straight into the string: no block on the stack, which nested script files would stack up.
    enum { kBlock = 65536 };
    out->clear();
    size_t got;
    do {
        size_t at = out->size();
        out->resize(at + kBlock);
        got = fread(&(*out)[at], 1, kBlock, f);
        out->resize(at + got);
    } while (got > 0);
    bool ok = !ferror(f);
    fclose(f);
    return ok;
}
