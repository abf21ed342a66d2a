// Globals of the models-and-materials subsystem: the model cache, global animations, level materials and bones.
#pragma once

#include <cstdint>

#include "model/model_records.h"

// The model cache: a static head whose next starts the list, newest first.
extern ModelCacheEntry gModelCache;
extern ModelCacheEntry *gCacheStepper;

// Animations every model can play, matched by bone index; freed by the full scene clear.
extern Animation *gGlobalAnimations;
extern uint32_t gNumGlobalAnimations;

// The level mesh's materials: material 0 "Default" lives for ever; new triangles take gCurMaterial.
extern Material *gMaterials;
extern uint32_t gNumMaterials;
extern uint32_t gCurMaterial;

// The level's bones: bone 0 is the root "None".
extern Bone *gBones;
extern uint32_t gNumBones;

// The bit of texture unit u in a material's textureUnitMask.
extern const uint8_t gTexMaskBits[kMaxTextureUnits];

// File units per engine unit in model files.
constexpr float meshwork_modelScaleFactor = 660.0f;
