// Editor command bodies on animations that need no placed object.
#pragma once

#include <cstdint>

// Reads an animation list from the file at the byte offset into the global animations.
void qvx7_ReadAnimationsFromFileIntoCache_si(const char *path, int32_t offset);
