// File helpers: existence test, line, whole-file and counted reads, and paths below routePath.
#include "runtime/file_helpers.h"

#include <cstring>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/app_globals.h"

bool qvx7_FileExists(const char *path)
{
    if (!path)
        return false;
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    std::fclose(file);
    return true;
}

int qvx7_Read1Line(FILE *file, char *buffer)
{
    int count = 0;
    int result = 0;
    while (count < kMaxLineLength) {
        int c = std::fgetc(file);
        if (c == EOF) {
            result = -1;
            break;
        }
        if (c == '\r' || c == '\n')
            break;
        buffer[count++] = (char)c;
    }
    buffer[count] = 0;
    return result;
}

size_t qvx7_ReadWholeFile(FILE *file, char *buffer, size_t bufferSize)
{
    if (bufferSize == 0)
        return 0;
    size_t count = std::fread(buffer, 1, bufferSize - 1, file);
    buffer[count] = 0;
    return count;
}

int qvx7_ReadCharsFromFile(FILE *file, char *buffer, int n)
{
    int count = n > 0 ? (int)std::fread(buffer, 1, (size_t)n, file) : 0;
    buffer[count] = 0;
    return count;
}

const char *qvx7_PathRelativeToRoute(const char *path)
{
    size_t route = std::strlen(routePath);
    return std::strncmp(path, routePath, route) == 0 ? path + route : path;
}

const char *qvx7_PathWithoutRoutePath(const char *path)
{
    if (!path)
        return "";
    size_t skip = std::strlen(routePath);
    size_t len = std::strlen(path);
    return path + (len < skip ? len : skip);
}

bool qvx7_WriteWholeFile(const char *path, const void *bytes, size_t size)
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
