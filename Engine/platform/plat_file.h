// Reading a whole file into memory, and writing one so that no half-written file is ever left.
#pragma once

#include <cstddef>
#include <string>

// Reads the whole file at path into `out`; false when it cannot be opened or read (a folder opens
// but cannot be read).
bool plat_ReadFileToString(const char *path, std::string *out);

// Writes the bytes to a new file next to path and renames it onto path only once all of it is
// written, so that a failed or interrupted save never leaves a half-written file. The file gets the
// mode any new file would. False when it cannot be made or written; nothing is left behind then and an
// older file at the path stays as it was.
bool plat_WriteWholeFile(const char *path, const void *bytes, size_t size);
