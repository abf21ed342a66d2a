// Globals of the models-and-materials subsystem: the model cache, global animations, level materials and
// bones, the bone-code table, the GL resources models draw with (textures, shaders, fonts) and the GL
// capabilities probed at start-up.
#pragma once

#include <cstddef>
#include <cstdint>

#include "model/human.h"
#include "model/model_records.h"

struct BoneCodeEntry;
struct NewtonBody;
struct Font;
struct Shader;
struct Texture;

// The placed objects, held by value; adding may move the array, removing compacts it. The scene adds
// and removes them; they are kept here because a model is posed in its owner object's frame and the
// physics world moves them.
extern Human *gObjects;
extern uint32_t gNumObjects;
extern uint32_t *gObjectOrder;     // drawing order, one object index per object
extern uint32_t gObjectsRoom;      // records allocated in gObjects and entries in gObjectOrder
// The selected object, or none; the player box is hit by picks in the running game only while one is.
extern Human *selHuman;
// The object the last pick reported, by its index in gObjects (a pointer would not survive the array
// moving); -1 for none. Removing an object renumbers it with the others.
extern int32_t gHitPersonIndex;

// Hooks that a higher layer installs at start-up, for what a model's work sets off above it; the
// reset leaves them, and a null hook does nothing.
// The physics world's: root motion gives the object's body this velocity and wakes it.
extern void (*g_qvx7_DriveObjectBody)(NewtonBody *body, const float velocity[3]);
// The physics world's: a bone's ragdoll body goes with its model.
extern void (*g_qvx7_DestroyBoneBody)(NewtonBody *body);
// The renderer's: loads the camera modelview, which posing an object's bones leaves loaded.
extern void (*g_qvx7_LoadCameraModelview)(void);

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

// The bone-code table, at most one entry per code; entry 0 is the root "None", made at start-up.
extern BoneCodeEntry *boneTable;
extern uint32_t gNumAssignments;

// The bone of a posed model picked in bone editing, or null; the scene clear sets it to null.
extern Bone *gSelBone;

// The models whose pose waits for its first reader (qvx7_PoseObjectModelLater), in no order.
enum { kMaxStalePoses = 256 };
extern Model *gStalePoses[kMaxStalePoses];
extern uint32_t gNumStalePoses;

// The objects' main models with a pose input written since their last posing (qvx7_ForgetPoseInputs),
// in no order; each model's writtenPoseSlot says where it is.
extern Model **gWrittenPoses;
extern uint32_t gNumWrittenPoses;
extern uint32_t gWrittenPosesRoom;

// While gFollowersPosedAtCamera is set, every tiled and camera-facing object was last posed with the
// camera at gFollowersCamera, so that readers of them all need not pose them again until it moves.
extern float gFollowersCamera[3];
extern uint8_t gFollowersPosedAtCamera;

// The pool of model instances' record blocks (instance_blocks.h): chunks of kInstanceChunkBytes cut
// from the front, the bytes cut from the newest chunk, the blocks given back as a stack per block
// size, and the blocks in use.
enum : size_t { kInstanceChunkBytes = size_t(1) << 20 };
struct InstanceBlockStack {
    size_t bytes;
    void **blocks;
    uint32_t count, room;
};
extern char **gInstanceChunks;
extern uint32_t gNumInstanceChunks;
extern size_t gInstanceChunkCut;
extern InstanceBlockStack *gInstanceBlockStacks;
extern uint32_t gNumInstanceBlockStacks;
extern uint32_t gInstanceBlocksInUse;

// Textures, loaded once per path.
extern Texture baseTexture;      // list head; its next is the first texture
extern Texture *texturePtr;      // cursor left on the last record a list function looked at
extern int32_t gTextureFunction; // minification and magnification filter of loaded textures
extern uint8_t gSwapTextureV;    // set by every PNG load; the meshwork reader flips v while set
extern uint32_t gLastTex[8];     // per texture unit, the texture last bound through qvx7_PreBindTexture

// Shader pairs, loaded once per folder.
extern Shader gBaseShader;      // list head; its next is the first shader
extern Shader *gShaderPtr;      // list cursor
extern Shader *gCurrentShader;  // shader of the material being drawn

// The fonts, font 0 first; the array is allocated with malloc and friends, so loadFont may grow it.
extern Font *gFonts;
extern int32_t gNumFonts;

// GLCapabilities: filled once by qvx7_LoadGLExtensions at start-up; they describe the context, so the
// reset leaves them and gActiveTextureIndex, which mirrors the context's state.
extern uint8_t gGLSLSupported;             // the four shader extensions are all present
extern int32_t gNumTextureUnits;           // units the engine uses: the GL's count, at most 8 (1 before the probe)
extern uint8_t gTextureCombineSupported;   // GL_ARB_texture_env_combine
extern uint8_t gMultitextureSupported;     // GL_ARB_multitexture
extern uint8_t gDrawRangeElementsSupported;  // GL_EXT_draw_range_elements
extern uint8_t gVertexBufferObjectsSupported;  // GL_ARB_vertex_buffer_object
extern int32_t gActiveTextureIndex;        // unit last selected through qvx7_glActiveTextureARB, from 0

// The bit of texture unit u in a material's textureUnitMask.
extern const uint8_t gTexMaskBits[kMaxTextureUnits];

// File units per engine unit in model files.
constexpr float meshwork_modelScaleFactor = 660.0f;

// Frees the placed objects' array and drawing order (what an object owns is the scene clear's to
// release first); no object is selected or picked. The model reset and the scene's run it.
void qvx7_ReleasePlacedObjects(void);

// Frees the placed objects' array, the cached models, the global animations, the level materials and bones, the bone-code table,
// the fonts, the instance block pool when no instance uses it, and deletes every texture and shader
// (with the GL context current); every global above is back at its start value, the pool's once no
// instance is left.
void qvx7_ResetModelGlobals(void);
