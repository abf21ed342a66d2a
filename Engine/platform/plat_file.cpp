// Reading a whole file into memory, and writing one through a temporary file.
#include "platform/plat_file.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/plat_memory.h"

bool plat_ReadFileToString(const char *path, std::string *out)
{
    FILE *f = path ? fopen(path, "rb") : nullptr;
    if (!f) return false;
    // Read straight into the string: no block on the stack, which nested script files would stack up.
    enum { kBlock = 65536 };
    out->clear();
    // Room for the whole file at once, mapped in one go: a large file is neither copied as the text
    // grows nor faulted in page by page.
    struct stat info;
    if (fstat(fileno(f), &info) == 0 && info.st_size > 0) {
        out->reserve(size_t(info.st_size) + kBlock);
        plat_PrepareForWriting(&(*out)[0], out->capacity());
    }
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

bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size)
{
    std::string temporary = std::string(path) + ".XXXXXX";
    const int descriptor = mkstemp(&temporary[0]);
    if (descriptor < 0) return false;
    // mkstemp makes the file private; the saved file gets the mode of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    const char *at = static_cast<const char *>(bytes);
    size_t left = size;
    while (left > 0) {
        const ssize_t written = write(descriptor, at, left);
        if (written <= 0) break;
        at += written;
        left -= (size_t)written;
    }
    const bool ok = close(descriptor) == 0 && left == 0 && rename(temporary.c_str(), path) == 0;
    if (!ok) unlink(temporary.c_str());
    return ok;
}
