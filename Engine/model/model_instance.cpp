// Deep copies of models: every owner poses, animates and scales its own instance.
#include <cstdlib>
#include <cstring>

#include "model/gl/model_gl_buffers.h"
#include "model/instance_blocks.h"
#include "model/model_cache.h"
#include "model/model_triangles.h"
#include "runtime/allocate.h"

template <typename T>
static T *Duplicate(const T *source, size_t count)
{
    // A null source stays null, so an array the source lacks stays absent in the copy; a count of
    // 0 still calls qvx7_ReallocateRecords but copies nothing.
    if (!source) return nullptr;
    T *copy = qvx7_ReallocateRecords<T>(nullptr, count, "a copy of a model instance");
    if (count) memcpy(copy, source, count * sizeof(T));
    return copy;
}

// Where the parts of an instance's block start (instance_blocks.h): its Model record, then its bones,
// its materials and each material's bone ranges, start before count. Each part starts a cache line, so
// that the leading fields of its first record, which a frame reads, take as few lines as they can.
struct BlockLayout {
    // Byte offsets from the start of the block; bytes is the size of the whole block.
    size_t bones, materials, ranges, bytes;
};

// Rounds up to a multiple of 64: 1 becomes 64, 64 stays 64, and 65 becomes 128.
static size_t Aligned(size_t at) { return (at + 63) / 64 * 64; }

static BlockLayout LayOutBlock(const Model *source)
{
    const size_t bones = source->numBones + 1;
    BlockLayout layout;
    layout.bones = Aligned(sizeof(Model));
    // With no bone array the bone part takes no bytes, so the materials start at the same offset
    // as the bones.
    layout.materials = Aligned(layout.bones + (source->bones ? bones * sizeof(Bone) : 0));
    // An empty material array still gets a byte, so that its pointer lies inside the block.
    layout.ranges = Aligned(layout.materials + (source->materials ? source->numMaterials * sizeof(Material) + 1 : 0));
    size_t rangeWords = 0;
    for (uint32_t m = 0; source->materials && m < source->numMaterials; m++) {
        const Material &material = source->materials[m];
        // Each range a material has reserves numBones + 1 words: with 3 bones and a material
        // holding both ranges, that is 8 words, or 32 bytes.
        rangeWords += bones * ((material.boneTriangleStart ? 1 : 0) + (material.boneTriangleCount ? 1 : 0));
    }
    layout.bytes = Aligned(layout.ranges + rangeWords * sizeof(uint32_t));
    return layout;
}

// Copies count records to `at` when there is a source, and returns where they went (null for none).
template <typename T>
static T *PlaceCopy(const T *source, size_t count, char *at)
{
    // A missing source leaves the block untouched, matching LayOutBlock, which reserves no bytes
    // for a missing bone array or range.
    if (!source) return nullptr;
    if (count) memcpy(at, source, count * sizeof(T));
    return reinterpret_cast<T *>(at);
}

static void CopyBones(const Model *source, Model *copy, char *at)
{
    uint32_t bones = source->numBones + 1;
    // The bones are copied whole, so each bone's pointers still name the source's arrays until the
    // loop below replaces them.
    copy->bones = PlaceCopy(source->bones, bones, at);
    copy->boneTimelines = Duplicate(source->boneTimelines, bones);
    for (uint32_t b = 0; b < bones; b++) {
        Bone *bone = &copy->bones[b];
        // Each copied bone must name the copy as its model, not the source.
        bone->model = copy;
        // Duplicate reads through the pointer that the bulk copy carried over, which is the
        // source's array, and leaves the bone holding its own copy.
        bone->vertexIndices = Duplicate(bone->vertexIndices, bone->numVertices);
        // materialSlots hold one word per material, hence the source's material count.
        bone->materialSlots = Duplicate(bone->materialSlots, source->numMaterials);
        bone->children = Duplicate(bone->children, bone->numChildren);
        BoneTimeline *timeline = &copy->boneTimelines[b];
        timeline->instructions = Duplicate(timeline->instructions, size_t(timeline->numInstructions));
    }
}

static void CopyMaterials(const Model *source, Model *copy, char *at, char *rangesAt)
{
    size_t vertexCount = qvx7_ModelVertexCount(source), bones = source->numBones + 1;
    copy->materials = PlaceCopy(source->materials, source->numMaterials, at);
    for (uint32_t m = 0; m < source->numMaterials; m++) {
        Material *mat = &copy->materials[m];
        size_t T = mat->numTriangles;
        mat->triangleVertices = Duplicate(mat->triangleVertices, 3 * T);
        mat->triangleNeighbours = Duplicate(mat->triangleNeighbours, 3 * T);
        mat->faceNormals = Duplicate(mat->faceNormals, 3 * T);
        mat->triangleBones = Duplicate(mat->triangleBones, 3 * T);
        // Texture coordinates run per model vertex (file vertices and seam copies), so they take 2
        // * vertexCount floats, not a count per triangle.
        mat->texCoords = Duplicate(mat->texCoords, 2 * vertexCount);
        mat->bendingTriangles = Duplicate(mat->bendingTriangles, mat->numBendingTriangles);
        mat->bendingVertices = Duplicate(mat->bendingVertices, 3 * size_t(mat->numBendingTriangles));
        // The ranges are packed one after another from rangesAt, in the order LayOutBlock counted
        // them; the pointer moves on only for a range that is present.
        mat->boneTriangleStart = PlaceCopy(mat->boneTriangleStart, bones, rangesAt);
        if (mat->boneTriangleStart) rangesAt += bones * sizeof(uint32_t);
        mat->boneTriangleCount = PlaceCopy(mat->boneTriangleCount, bones, rangesAt);
        if (mat->boneTriangleCount) rangesAt += bones * sizeof(uint32_t);
        // The buffer name is cleared before the upload, so the copy never holds the source's
        // buffer, which disposing the copy would otherwise delete.
        mat->texCoordBuffer = 0;
        if (mat->texCoords) qvx7_UploadModelBuffer(&mat->texCoordBuffer, mat->texCoords, 2 * vertexCount * sizeof(float));
        mat->flatDrawDone = 0;
        mat->flatCorners = nullptr;  // made from the copy's own arrays at its first flat draw
    }
}

Model *qvx7_CopyModelInstance(const Model *source)
{
    size_t vertexCount = qvx7_ModelVertexCount(source);
    const BlockLayout layout = LayOutBlock(source);
    // The record, bones, materials and ranges share one pooled block of layout.bytes, which
    // qvx7_Dispose_Quorvex_Mdl gives back through instanceBlockBytes.
    char *block = static_cast<char *>(qvx7_TakeInstanceBlock(layout.bytes));
    // The whole record is copied first; each pointer in it still names the source's arrays until
    // it is set below to the copy's own or to null.
    Model *copy = PlaceCopy(source, 1, block);
    copy->instanceBlockBytes = layout.bytes;
    // None of the source's kept pose, waiting slot in gWrittenPoses or pose inputs applies to the
    // copy, so each starts cleared.
    copy->poseKept = 0;
    copy->writtenPoseSlot = 0;
    copy->poseInputs = nullptr;
    CopyBones(source, copy, block + layout.bones);

    // The text reader's vertex records and seams are not carried over.
    copy->vertices = nullptr;
    copy->seamRecords = nullptr;
    copy->seamList.next = nullptr;
    copy->positions = Duplicate(source->positions, 3 * vertexCount);
    copy->normals = Duplicate(source->normals, 3 * vertexCount);
    copy->vertexBones = Duplicate(source->vertexBones, vertexCount);
    // As with the texture coordinates, the buffer names are cleared so that the copy uploads and
    // later deletes only its own buffers.
    copy->positionBuffer = 0;
    copy->normalBuffer = 0;
    qvx7_UploadModelBuffer(&copy->positionBuffer, copy->positions, 3 * vertexCount * sizeof(float));
    qvx7_UploadModelBuffer(&copy->normalBuffer, copy->normals, 3 * vertexCount * sizeof(float));

    copy->triangles = Duplicate(source->triangles, source->numTriangles);
    // The shadow arrays are not copied; their pointers are cleared so the source's arrays are left
    // alone, and the arrays are then allocated anew for the copy.
    copy->shadowQuads = nullptr;
    copy->shadowCaps = nullptr;
    qvx7_AllocateModelShadowArrays(copy);

    CopyMaterials(source, copy, block + layout.materials, block + layout.ranges);

    // The animation records are copied first, and each one then gets its own instruction array in
    // place of the source's.
    copy->animations = Duplicate(source->animations, source->numAnimations);
    for (uint32_t a = 0; a < source->numAnimations; a++)
        copy->animations[a].instructions =
            Duplicate(copy->animations[a].instructions, copy->animations[a].numInstructions);

    copy->paths = Duplicate(source->paths, source->numPaths);
    // Each path is pointed at the copy as its owner and given its own points.
    for (uint32_t p = 0; p < source->numPaths; p++) {
        copy->paths[p].owner = copy;
        copy->paths[p].points = Duplicate(copy->paths[p].points, copy->paths[p].numPoints);
    }
    return copy;
}
