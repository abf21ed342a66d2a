// File helpers: existence test, line, whole-file and counted reads, and paths below routePath.
#include "runtime/file_helpers.h"

#include <cstring>

#include "platform/plat_file.h"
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
    return plat_WriteWholeFile(path, bytes, size);
}
