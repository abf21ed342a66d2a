// The array of placed objects.
#include "scene/human.h"

Human *gObjects;
uint32_t gNumObjects;
uint32_t *gObjectOrder;
uint32_t gBiggestID;
