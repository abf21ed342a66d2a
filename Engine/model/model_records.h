// The records of models, bones, materials and animations, and the model cache's list node.
#pragma once

#include <cstddef>
#include <cstdint>

#include "mesh/mesh_records.h"
#include "mesh/path_records.h"

struct Model;
struct Bone;
struct Texture;           // a loaded texture (texture list)
struct Shader;            // a linked GLSL program (shader list)
struct ParticleSystem;    // a particle emitter of the scene
struct NewtonBody;        // physics kit handles
struct NewtonJoint;
struct PoseInputs;         // what an instance was last posed from, kept in builds with assertions (pose_inputs.h)

enum { kMaxTextureUnits = 8 };
enum { kMaxModelBones = 32767 };  // vertexBones hold 16-bit bone indices
// A cache entry's name: a model file's path below the models folder "Data/WTF/".
enum { kModelCacheNameRoom = 1024 };
// A model's folder in full: the application folder (routePath, 1023 characters at most), the models
// folder and the folder part of a cache entry's name. A field that cut it would name another file.
enum { kModelFolderRoom = 1023 + 9 + kModelCacheNameRoom };

// A bone's turn (degrees about its axes) or offset (added to its joint), from which its model's pose is
// made: read as a const float[3] anywhere, written only through the bone pose writers of
// model/bones/pose_inputs.h, each of which tells the model that its kept pose no longer holds. So no
// writer can leave a still model showing the pose from before its write.
class BonePoseValues {
  public:
    operator const float *() const { return values_; }

  private:
    friend struct BonePoseWrite;  // pose_inputs.cpp
    float values_[3];
};

// One vertex that needs its own copy because its triangles give it different texture coordinates.
// Lives only while the text reader runs (and in the reader's own model as `seamRecords`).
struct TextureSeam {
    uint32_t material;   // material index
    uint32_t corner;     // position in that material's triangleVertices of the corner to redirect
    uint32_t vertex;     // the vertex that is copied
    float u, v;          // the corner's own texture coordinates
    TextureSeam *next;
};

// A triangle whose corners lie on different bones.
struct BendingTriangle {
    uint32_t triangle;   // index within its material when it was read
    int32_t bones[3];    // bone of corner 0, 1 and 2
};

struct Bone {
    Model *model;                 // the model that holds the bone
    float position[3];            // joint position in model space
    float worldPosition[3];       // joint position after posing
    char name[33];                // the root is "None"
    char code[5];                 // four-char code, level bones only
    uint32_t numVertices;
    uint32_t *vertexIndices;      // vertices whose bone is this bone
    int32_t *materialSlots;       // reserved words, all -1, one per material
    float shadowLightVector[3];   // the shadow light in the bone's rest space
    NewtonBody *body;             // ragdoll body, null after loading
    NewtonJoint *joint;           // ball joint to the parent's ragdoll body
    uint8_t flexible;             // triangles spanning the bone blend across it
    float boxScale[3];            // scale of the bone box about its minimum corner
    int32_t depth;                // depth in the bone tree, root 0
    int32_t jointVertex;          // file vertex that marks the joint
    float worldMatrix[16];        // after posing, GL column order
    uint8_t visible;              // beside the matrix: a frame's draw reads the two of each bone
    float boxCorners[8][3];       // bone box in model space
    float worldBoxCorners[8][3];  // the same after posing
    float boxCentre[3];
    float boxSize[3];
    BonePoseValues rotation;      // current rotation in degrees about axisX, axisY, axisZ
    BonePoseValues offset;        // current translation added to position
    float axisX[3], axisY[3], axisZ[3];
    uint8_t ragdollBody;          // the bone gets a ragdoll body
    uint8_t tightJoint;
    float restMatrix[16];         // rest orientation, GL column order
    float inverseRestMatrix[16];  // inverse of the rotation part, translation zero
    float meshBox[13];            // level bones only
    float tyreTorque, tyreSteer, tyreBrake;
    uint32_t numChildren;
    uint32_t *children;           // child bone indices in index order
    int32_t parent;               // 0 for the root
};

struct Material {
    // What a frame's draw reads comes first, in a few cache lines (as in Model).
    uint32_t numTriangles;
    uint32_t numBendingTriangles;
    uint32_t *boneTriangleStart;  // numBones + 1
    uint32_t *boneTriangleCount;  // numBones + 1
    uint32_t *triangleVertices;   // 3 per triangle
    float *texCoords;             // (u, v) per model vertex
    float *flatCorners;           // owned: what a flat draw hands to GL (render/flat_corners.h), or null
    Shader *shader;
    uint32_t texCoordBuffer;      // GL buffer of texCoords, 0 for none
    uint8_t flatDrawDone;
    uint8_t texAnimOn;
    uint8_t lux;
    uint8_t depth;
    uint8_t smooth;
    uint8_t textureUnitMask;
    int32_t blend;
    float wire;
    float shininess;
    float color[4];
    float ambient[4];
    float diffuse[4];
    float specular[4];
    float emission[4];
    float texRotation[3];
    float texScaleU, texOffsetU, texScaleV, texOffsetV;
    uint32_t textureIds[kMaxTextureUnits];
    // Read by a frame only for what a draw of this material needs besides.
    uint32_t fillCursor;          // used by the level mesh's array builder
    uint32_t *triangleNeighbours; // 3 per triangle
    float *faceNormals;           // 3 per triangle; a model's only (the level draws its flat arrays' normals)
    int32_t *triangleBones;       // room for 3 words per triangle; the first numTriangles are used
    uint32_t *bendingVertices;    // 3 per bending triangle
    BendingTriangle *bendingTriangles;
    uint32_t texAnimStart;
    float texAnimSecondsPerFrame;
    int32_t texAnimFrame;
    int32_t texAnimColumns, texAnimRows;
    char name[65];
    Texture *textures[kMaxTextureUnits];
};

enum { kInstructionMorph = 0, kInstructionSet = 1, kInstructionIgnored = 2 };

struct AnimationInstruction {
    int32_t kind;               // kInstructionMorph, kInstructionSet or kInstructionIgnored
    int32_t bone;
    float targetPosition[3];
    float targetRotation[3];    // degrees
    float targetQuaternion[4];  // x, y, z, w
    float startPosition[3];
    float startRotation[3];
    float positionDelta[3];
    uint32_t startTime, endTime;  // ms: relative in an Animation, game time in a timeline
    uint32_t updateCount;         // updates in which it was active; 0 = not run yet
};

struct Animation {
    char name[256];
    uint32_t numInstructions;
    AnimationInstruction *instructions;
    uint8_t loop;
};

struct BoneTimeline {
    uint8_t loop;
    int32_t numInstructions;
    AnimationInstruction *instructions;
    const Animation *animation;  // compared by identity only
    uint32_t startTime, endTime, duration;
};

struct Model {
    // What a frame reads of an instance that stands still comes first, in a few cache lines: the
    // objects' passes load this span ahead (render/object_loads_ahead.cpp) and find the rest cold.
    uint32_t numBones;            // not counting the root
    uint32_t numMaterials;
    Bone *bones;                  // numBones + 1
    Material *materials;
    float *positions;             // 3 per vertex
    float *normals;               // 3 per vertex
    uint32_t positionBuffer;
    uint32_t normalBuffer;
    int32_t ownerObject;
    float maxSize;
    uint8_t faceCameraKeepX, faceCameraKeepY, faceCameraKeepZ;
    uint8_t bonesFromPhysics;
    uint8_t drawSuppressed;
    // Set while the pose of a move waits in gStalePoses (bone_posing.h), with the owner matrix it
    // is to be made from (staleOwner).
    uint8_t poseStale;
    // Set by a posing from the owner object (or by an update of the bones alone, which leaves the posed
    // box to the next posing), cleared by every writer of a pose input (pose_inputs.h).
    uint8_t poseKept;
    ParticleSystem *ownerEmitter;
    uint32_t numFileVertices;
    uint32_t numSeamVertices;
    float size[3];
    float poseCorners[8][3];
    float boxMin[3], boxMax[3];
    float prevBoxMin[3], prevBoxMax[3];
    // Read by a frame only while the instance moves or is drawn otherwise.
    char name[256];
    char folder[kModelFolderRoom];
    uint32_t numAnimations;
    Animation *animations;
    BoneTimeline *boneTimelines;  // numBones + 1
    int32_t animationOffset;      // file offset of the "#Animations" line
    TextureSeam seamList;         // head of the reader's seam list; only next is used
    TextureSeam **seamRecords;    // text reader only
    MeshVertex *vertices;         // text reader only
    int16_t *vertexBones;         // 1 per vertex
    uint32_t numTriangles;
    uint32_t numEdges;
    MeshTriangle *triangles;
    uint32_t numShadowQuads;
    float *shadowQuads;
    uint32_t numShadowCaps;
    float *shadowCaps;
    uint32_t numPaths;
    Path *paths;
    uint8_t seamNormalsCopied;
    float scale[3];
    float restCorners[8][3];
    float centre[3];
    float poseCentre[3];
    float halfSize[3];
    float radius;
    float radiusXZ;
    float staleOwner[16];
    // 1 + its place in gWrittenPoses while a write of a pose input waits there for the next reader
    // (bone_posing.h); 0 otherwise.
    uint32_t writtenPoseSlot;
    PoseInputs *poseInputs;  // owned; null until the first posing from an owner, and in builds without assertions
    // The bytes of the block that holds an instance with its bones, materials and bone ranges
    // (model/instance_blocks.h); 0 for a model allocated on its own.
    size_t instanceBlockBytes;
};

// A node of the model cache list.
struct ModelCacheEntry {
    Model *model;   // owned
    char name[kModelCacheNameRoom];
    ModelCacheEntry *next;
};

// Number of vertices of a model: the file's and the seam copies.
inline uint32_t qvx7_ModelVertexCount(const Model *m) { return m->numFileVertices + m->numSeamVertices; }

// What qvx7_TriangleBone answers for a triangle whose corners lie on different bones.
const uint16_t kSeveralBones = 0xFFFF;

// The bone of all three corners of a model triangle (of `corners`), kSeveralBones when they differ.
inline uint16_t qvx7_TriangleBone(const int16_t *vertexBones, const uint32_t corners[3])
{
    const int16_t b0 = vertexBones[corners[0]];
    const bool shared = vertexBones[corners[1]] == b0 && vertexBones[corners[2]] == b0;
    return shared ? uint16_t(b0) : kSeveralBones;
}
