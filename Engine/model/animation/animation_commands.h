// Editor command bodies on animations that need no placed object.
#pragma once

#include <cstdint>

// Reads an animation list from the file at the byte offset into the global animations.
void qvx7_ReadAnimationsFromFileIntoCache_si(const char *path, int32_t offset);

// Turns posing every object's main model at the game time in the editor's passes on or off.
void qvx7_SetAutoBoneUpdating_b(bool on);
