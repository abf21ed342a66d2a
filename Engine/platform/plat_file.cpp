// Reading a whole file into memory.
#include "platform/plat_file.h"

#include <cstdio>
#include <sys/stat.h>

bool plat_ReadFileToString(const char *path, std::string *out)
{
    FILE *f = path ? fopen(path, "rb") : nullptr;
    if (!f) return false;
    // Read straight into the string: no block on the stack, which nested script files would stack up.
    enum { kBlock = 65536 };
    out->clear();
    // Room for the whole file at once, so that a large file is not copied as the text grows.
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && info.st_size > 0) out->reserve(size_t(info.st_size) + kBlock);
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
