// Editor command bodies on animations that need no placed object.
#include "model/animation/animation_commands.h"

#include "model/animation/animation_player.h"

void qvx7_ReadAnimationsFromFileIntoCache_si(const char *path, int32_t offset)
{
    if (path) qvx7_ReadGlobalAnimationsFromFile(path, offset);
}
