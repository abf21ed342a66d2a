// Globals of the models-and-materials subsystem and their reset.
#include "model/model_globals.h"

#include <GL/gl.h>

#include <cstdlib>

#include "model/animation/animation_player.h"
#include "model/bones/bone_codes.h"
#include "model/gl/fonts.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"
#include "model/instance_blocks.h"
#include "model/materials/material_list.h"
#include "model/model_cache.h"

ModelCacheEntry gModelCache;
ModelCacheEntry *gCacheStepper;

Animation *gGlobalAnimations;
uint32_t gNumGlobalAnimations;

Material *gMaterials;
uint32_t gNumMaterials;
uint32_t gCurMaterial;

Bone *gBones;
uint32_t gNumBones;

BoneCodeEntry *boneTable;
uint32_t gNumAssignments;

Bone *gSelBone;

char **gInstanceChunks;
uint32_t gNumInstanceChunks;
size_t gInstanceChunkCut;
InstanceBlockStack *gInstanceBlockStacks;
uint32_t gNumInstanceBlockStacks;
uint32_t gInstanceBlocksInUse;

Texture baseTexture;
Texture *texturePtr = &baseTexture;
// GL_LINEAR is also the value qvx7_ResetModelGlobals restores, so the start value and the reset's
// must stay the same.
int32_t gTextureFunction = GL_LINEAR;
uint8_t gSwapTextureV = 0;
uint32_t gLastTex[8];

Shader gBaseShader;
Shader *gShaderPtr = &gBaseShader;
Shader *gCurrentShader = nullptr;

Font *gFonts = nullptr;
int32_t gNumFonts = 0;

uint8_t gGLSLSupported = 0;
int32_t gNumTextureUnits = 1;
uint8_t gTextureCombineSupported = 0;
uint8_t gMultitextureSupported = 0;
uint8_t gDrawRangeElementsSupported = 0;
uint8_t gVertexBufferObjectsSupported = 0;
int32_t gActiveTextureIndex = 0;

Model *gStalePoses[kMaxStalePoses];
uint32_t gNumStalePoses = 0;
Model **gWrittenPoses = nullptr;
uint32_t gNumWrittenPoses = 0;
uint32_t gWrittenPosesRoom = 0;
float gFollowersCamera[3];
uint8_t gFollowersPosedAtCamera = 0;

// Entry u is 1 << u: a material uses unit 3 when its textureUnitMask & 8 is set.
const uint8_t gTexMaskBits[kMaxTextureUnits] = {1, 2, 4, 8, 16, 32, 64, 128};

Human *gObjects;
uint32_t gNumObjects;
uint32_t *gObjectOrder;
uint32_t gObjectsRoom;
Human *selHuman;
// -1 means no object was picked; qvx7_ReleasePlacedObjects restores this value.
int32_t gHitPersonIndex = -1;

void (*g_qvx7_DriveObjectBody)(NewtonBody *body, const float velocity[3]) = nullptr;
void (*g_qvx7_DestroyBoneBody)(NewtonBody *body) = nullptr;
void (*g_qvx7_LoadCameraModelview)(void) = nullptr;

// Only the arrays are freed: the objects are held by value and vanish with gObjects, so whatever
// they own must already be released.
void qvx7_ReleasePlacedObjects(void)
{
    free(gObjects);
    gObjects = nullptr;
    gNumObjects = 0;
    free(gObjectOrder);
    gObjectOrder = nullptr;
    gObjectsRoom = 0;
    // selHuman points into the freed array, and the pick index would name an object that no longer
    // exists, so both are cleared with it.
    selHuman = nullptr;
    gHitPersonIndex = -1;
}

void qvx7_ResetModelGlobals(void)
{
    qvx7_ReleasePlacedObjects();
    // gStalePoses is emptied by its count alone, and gWrittenPoses is freed; both happen before
    // the cache clear, so neither list still names a model once the clear disposes it.
    gNumStalePoses = 0;
    free(gWrittenPoses);
    gWrittenPoses = nullptr;
    gNumWrittenPoses = gWrittenPosesRoom = 0;
    gFollowersPosedAtCamera = 0;
    qvx7_ClearModelCache();
    // The stepper would otherwise point at an entry that the cache clear freed.
    gCacheStepper = nullptr;
    qvx7_FreeGlobalAnimations();
    qvx7_FreeLevelMaterialsAndBones();
    qvx7_FreeBoneCodeTable();
    gSelBone = nullptr;
    qvx7_ReleaseInstanceBlocks();

    free(gFonts);  // the glyph images are textures, deleted with the others
    gFonts = nullptr;
    gNumFonts = 0;

    qvx7_DeleteAllTextures();
    gTextureFunction = GL_LINEAR;
    gSwapTextureV = 0;
    // gCurrentShader is cleared after the shader list is emptied, as it would otherwise name a
    // record of that list.
    qvx7_DeleteAllShaders();
    gCurrentShader = nullptr;
}
