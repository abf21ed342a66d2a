// The folder of the current level.
#include "scene/level_folder.h"

char currentLevelFolder[2048];
