// Reading a whole file into memory.
#pragma once

#include <string>

// Reads the whole file at path into `out`; false when it cannot be opened or read (a folder opens
// but cannot be read).
bool plat_ReadFileToString(const char *path, std::string *out);
