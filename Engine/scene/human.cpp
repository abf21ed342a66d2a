// The array of placed objects.
#include "scene/human.h"

Human *gObjects;
uint32_t gNumObjects;
