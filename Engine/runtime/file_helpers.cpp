// File helpers: existence test, whether a save may replace a file, line, whole-file and counted reads, and
// paths below routePath.
#include "runtime/file_helpers.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/plat_file.h"
#include "runtime/app_globals.h"

// Wraps stdio and POSIX calls for the engine's file access: existence and overwrite checks through
// stat, line and block reads that always terminate the buffer, and prefix trimming against the
// global routePath. Whole-file writes pass straight to the platform layer.
bool qvx7_FileExists(const char *path)
{
    if (!path)
        return false;
    FILE *file = std::fopen(path, "rb");
    if (!file)
        return false;
    // A folder opens for reading too, but holds no bytes to read.
    struct stat info;
    const bool folder = fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
    std::fclose(file);
    return !folder;
}

bool qvx7_MayReplaceFile(const std::string &path)
{
    struct stat info;
    // A missing path may be created; any other lstat failure, such as denied search permission,
    // refuses the save.
    if (lstat(path.c_str(), &info) != 0) return errno == ENOENT;
    if (S_ISDIR(info.st_mode)) return false;  // a file cannot be renamed over a folder
    // For root, access() passes whatever the mode, so here the mode's write bits decide instead.
    if (geteuid() == 0) return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
    return access(path.c_str(), W_OK) == 0;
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
    // A zero or negative n reads nothing and still writes the terminator at buffer[0].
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
    // Clamping the skip to the path's length lands on its terminator, so a shorter path gives the
    // empty text.
    return path + (len < skip ? len : skip);
}

bool qvx7_WriteWholeFile(const char *path, const void *bytes, size_t size)
{
    return plat_WriteWholeFile(path, bytes, size);
}
