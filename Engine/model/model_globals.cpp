// Globals of the models-and-materials subsystem.
#include "model/model_globals.h"

ModelCacheEntry gModelCache;
ModelCacheEntry *gCacheStepper;

Animation *gGlobalAnimations;
uint32_t gNumGlobalAnimations;

Material *gMaterials;
uint32_t gNumMaterials;
uint32_t gCurMaterial;

Bone *gBones;
uint32_t gNumBones;

const uint8_t gTexMaskBits[kMaxTextureUnits] = {1, 2, 4, 8, 16, 32, 64, 128};
