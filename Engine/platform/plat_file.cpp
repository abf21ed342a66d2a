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

plat_WholeFileWriter::plat_WholeFileWriter(const char *path) : path_(path), temporary_(path_ + ".XXXXXX")
{
    descriptor_ = mkstemp(&temporary_[0]);
    if (descriptor_ < 0) return;
    // mkstemp makes the file private; the saved file gets the mode of any new file.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor_, 0666 & ~mask);
    good_ = true;
}

plat_WholeFileWriter::~plat_WholeFileWriter()
{
    if (descriptor_ < 0) return;
    close(descriptor_);
    unlink(temporary_.c_str());
}

bool plat_WholeFileWriter::Write(const void *bytes, size_t size)
{
    const char *at = static_cast<const char *>(bytes);
    while (good_ && size > 0) {
        const ssize_t written = write(descriptor_, at, size);
        if (written <= 0) good_ = false;
        else at += written, size -= size_t(written);
    }
    return good_;
}

bool plat_WholeFileWriter::Commit()
{
    if (descriptor_ < 0) return false;
    const bool closed = close(descriptor_) == 0;
    descriptor_ = -1;
    const bool ok = good_ && closed && rename(temporary_.c_str(), path_.c_str()) == 0;
    if (!ok) unlink(temporary_.c_str());
    good_ = false;
    return ok;
}

bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size)
{
    plat_WholeFileWriter file(path);
    return file.Write(bytes, size) && file.Commit();
}
