// Reading the binary model cache file, field by field, checking every count and index against
// the file's size and against each other before use.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "model/files/byte_stream.h"
#include "model/materials/material_resources.h"
#include "model/files/model_binary_file.h"
#include "model/model_dispose.h"
#include "model/model_globals.h"
#include "model/model_triangles.h"
#include "model/files/text_lines.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"

namespace {

struct BinaryRead {
    ByteReader in;
    Model *model;
    uint64_t vertexCount;  // file vertices and seam copies
};

template <typename T>
T *Room(uint64_t count)
{
    return (T *)calloc(count ? count : 1, sizeof(T));
}

void ReadModelRecord(ByteReader *in, Model *m)
{
    in->text(m->name, 256);
    in->text(m->folder, 1024);
    m->numBones = in->u32();
    in->skip(4);
    m->numAnimations = in->u32();
    in->skip(8);
    m->animationOffset = in->i32();
    m->numSeamVertices = in->u32();
    m->seamList.material = in->u32();
    m->seamList.corner = in->u32();
    m->seamList.vertex = in->u32();
    m->seamList.u = in->f32();
    m->seamList.v = in->f32();
    in->skip(8);  // seamList.next, seamRecords
    m->numFileVertices = in->u32();
    in->skip(16);
    in->skip(8);  // positionBuffer, normalBuffer: this record owns none
    m->numTriangles = in->u32();
    m->numEdges = in->u32();
    in->skip(4);
    in->u32();  // numShadowQuads: the shadow arrays start empty
    in->skip(4);
    in->u32();  // numShadowCaps
    in->skip(4);
    m->numMaterials = in->u32();
    in->skip(4);
    m->numPaths = in->u32();
    in->skip(4);
    m->faceCameraKeepX = in->u8();
    m->faceCameraKeepY = in->u8();
    m->faceCameraKeepZ = in->u8();
    m->bonesFromPhysics = in->u8();
    m->drawSuppressed = in->u8();
    in->u8();
    m->seamNormalsCopied = in->u8();
    in->u8();
    in->f32s(m->size, 3);
    m->maxSize = in->f32();
    in->f32s(m->scale, 3);
    in->f32s(&m->poseCorners[0][0], 24);
    in->f32s(&m->restCorners[0][0], 24);
    in->f32s(m->centre, 3);
    in->f32s(m->poseCentre, 3);
    in->f32s(m->boxMin, 3);
    in->f32s(m->boxMax, 3);
    in->f32s(m->prevBoxMin, 3);
    in->f32s(m->prevBoxMax, 3);
    in->f32s(m->halfSize, 3);
    m->radius = in->f32();
    m->radiusXZ = in->f32();
    in->skip(4);
    m->ownerObject = in->i32();
}

void ReadBoneRecord(ByteReader *in, Model *model, Bone *b)
{
    b->model = model;
    in->skip(4);
    in->f32s(b->position, 3);
    in->f32s(b->worldPosition, 3);
    in->skip(4);
    in->text(b->name, 33);
    in->text(b->code, 5);
    in->skip(2);
    b->numVertices = in->u32();
    in->skip(8);
    in->f32s(b->shadowLightVector, 3);
    in->skip(8);  // body, joint: none after loading
    b->flexible = in->u8();
    in->skip(3);
    in->f32s(b->boxScale, 3);
    b->depth = in->i32();
    b->jointVertex = in->i32();
    in->f32s(b->worldMatrix, 16);
    in->f32s(&b->boxCorners[0][0], 24);
    in->f32s(&b->worldBoxCorners[0][0], 24);
    in->f32s(b->boxCentre, 3);
    in->f32s(b->boxSize, 3);
    in->f32s(b->rotation, 3);
    in->f32s(b->offset, 3);
    in->f32s(b->axisX, 3);
    in->f32s(b->axisY, 3);
    in->f32s(b->axisZ, 3);
    b->visible = in->u8();
    b->ragdollBody = in->u8();
    b->tightJoint = in->u8();
    in->u8();
    in->f32s(b->restMatrix, 16);
    in->f32s(b->inverseRestMatrix, 16);
    in->f32s(b->meshBox, 13);
    b->tyreTorque = in->f32();
    b->tyreSteer = in->f32();
    b->tyreBrake = in->f32();
    b->numChildren = in->u32();
    in->skip(4);
    b->parent = in->i32();
}

void ReadAnimationRecord(ByteReader *in, Animation *a)
{
    in->text(a->name, 256);
    a->numInstructions = in->u32();
    in->skip(8);
    a->loop = in->u8();
    in->skip(7);
}

void ReadInstruction(ByteReader *in, AnimationInstruction *ins)
{
    ins->kind = in->i32();
    ins->bone = in->i32();
    in->f32s(ins->targetPosition, 3);
    in->f32s(ins->targetRotation, 3);
    in->f32s(ins->targetQuaternion, 4);
    in->f32s(ins->startPosition, 3);
    in->f32s(ins->startRotation, 3);
    in->f32s(ins->positionDelta, 3);
    ins->startTime = in->u32();
    ins->endTime = in->u32();
    ins->updateCount = in->u32();
}

// Returns whether the record announces a shader record in the material's arrays.
bool ReadMaterialRecord(ByteReader *in, Material *m)
{
    m->fillCursor = in->u32();
    in->skip(4);
    m->numTriangles = in->u32();
    in->skip(16);
    in->u32();  // texCoordBuffer: none in a loaded record
    in->skip(12);
    in->u8();  // flatDrawDone: cleared
    in->skip(3);
    m->numBendingTriangles = in->u32();
    in->skip(8);
    m->texAnimStart = in->u32();
    m->texAnimOn = in->u8();
    in->skip(3);
    m->texAnimSecondsPerFrame = in->f32();
    m->texAnimFrame = in->i32();
    in->f32s(m->texRotation, 3);
    m->texScaleU = in->f32();
    m->texOffsetU = in->f32();
    m->texScaleV = in->f32();
    m->texOffsetV = in->f32();
    m->texAnimColumns = in->i32();
    m->texAnimRows = in->i32();
    in->f32s(m->color, 4);
    m->blend = in->i32();
    in->f32s(m->ambient, 4);
    in->f32s(m->diffuse, 4);
    m->shininess = in->f32();
    in->f32s(m->specular, 4);
    in->f32s(m->emission, 4);
    m->wire = in->f32();
    m->lux = in->u8();
    m->depth = in->u8();
    m->smooth = in->u8();
    in->text(m->name, 65);
    in->skip(4 * kMaxTextureUnits);
    m->textureUnitMask = in->u8();
    in->skip(3);
    in->u32s(m->textureIds, kMaxTextureUnits);
    return in->u32() != 0;
}

void ReadPathRecord(ByteReader *in, Model *model, Path *p)
{
    in->text(p->name, 256);
    in->skip(4);
    p->owner = model;
    p->numPoints = in->u32();
    in->skip(4);
}

enum NoneAllowed { kStrict, kOrNone };

// Reads `count` words, each below `limit` (or kNoIndex when that is allowed), into a new array.
bool ReadIndices(ByteReader *in, uint64_t count, uint64_t limit, NoneAllowed none, uint32_t **out)
{
    if (!in->fits(count, 4)) return false;
    uint32_t *x = Room<uint32_t>(count);
    *out = x;
    in->u32s(x, count);
    for (uint64_t i = 0; i < count; i++)
        if (x[i] >= limit && !(none == kOrNone && x[i] == kNoIndex)) return false;
    return !in->failed;
}

// The whole-model block counts against the bytes that their records need.
bool ReadHead(BinaryRead *r)
{
    Model *m = r->model;
    ReadModelRecord(&r->in, m);
    r->vertexCount = uint64_t(m->numFileVertices) + m->numSeamVertices;
    if (r->in.failed || m->numBones > kMaxModelBones || r->vertexCount > UINT32_MAX) return false;
    return r->in.fits(uint64_t(m->numBones) + 1, kBinaryBoneSize) &&
           r->in.fits(m->numAnimations, kBinaryAnimationSize) && r->in.fits(r->vertexCount, 26) &&
           r->in.fits(m->numMaterials, kBinaryMaterialSize) && r->in.fits(m->numPaths, kBinaryPathSize);
}

bool ReadRecords(BinaryRead *r, std::vector<bool> *hasShader)
{
    Model *m = r->model;
    ByteReader *in = &r->in;
    uint32_t bones = m->numBones + 1;
    m->bones = Room<Bone>(bones);
    m->boneTimelines = Room<BoneTimeline>(bones);
    for (uint32_t b = 0; b < bones; b++) {
        ReadBoneRecord(in, m, &m->bones[b]);
        if (m->bones[b].parent < 0 || uint32_t(m->bones[b].parent) > m->numBones) return false;
    }
    m->animations = Room<Animation>(m->numAnimations);
    for (uint32_t a = 0; a < m->numAnimations; a++) ReadAnimationRecord(in, &m->animations[a]);
    m->positions = Room<float>(3 * r->vertexCount);
    m->normals = Room<float>(3 * r->vertexCount);
    m->vertexBones = Room<int16_t>(r->vertexCount);
    in->f32s(m->positions, 3 * r->vertexCount);
    in->f32s(m->normals, 3 * r->vertexCount);
    for (uint64_t i = 0; i < r->vertexCount; i++) {
        m->vertexBones[i] = int16_t(in->u16());
        if (m->vertexBones[i] < 0 || uint32_t(m->vertexBones[i]) > m->numBones) return false;
    }
    m->materials = Room<Material>(m->numMaterials);
    hasShader->resize(m->numMaterials);
    uint64_t triangles = 0;
    for (uint32_t i = 0; i < m->numMaterials; i++) {
        (*hasShader)[i] = ReadMaterialRecord(in, &m->materials[i]);
        triangles += m->materials[i].numTriangles;
    }
    if (triangles != m->numTriangles) return false;
    m->paths = m->numPaths ? Room<Path>(m->numPaths) : nullptr;
    for (uint32_t p = 0; p < m->numPaths; p++) ReadPathRecord(in, m, &m->paths[p]);
    return !in->failed;
}

bool ReadBoneArrays(BinaryRead *r)
{
    Model *m = r->model;
    for (uint32_t b = 0; b <= m->numBones; b++) {
        Bone *bone = &m->bones[b];
        uint32_t *slots = nullptr;
        bool ok = ReadIndices(&r->in, bone->numVertices, r->vertexCount, kStrict, &bone->vertexIndices) &&
                  ReadIndices(&r->in, m->numMaterials, UINT64_MAX, kStrict, &slots);
        bone->materialSlots = (int32_t *)slots;
        if (!ok || bone->numChildren > m->numBones) return false;
        if (!ReadIndices(&r->in, bone->numChildren, uint64_t(m->numBones) + 1, kStrict, &bone->children)) return false;
        for (uint32_t c = 0; c < bone->numChildren; c++)
            if (bone->children[c] == 0) return false;
    }
    return true;
}

// Instructions that name no bone of this model or no known kind never run.
bool ReadAnimationArrays(BinaryRead *r)
{
    Model *m = r->model;
    for (uint32_t a = 0; a < m->numAnimations; a++) {
        Animation *anim = &m->animations[a];
        if (!r->in.fits(anim->numInstructions, kBinaryInstructionSize)) return false;
        anim->instructions = Room<AnimationInstruction>(anim->numInstructions);
        for (uint32_t i = 0; i < anim->numInstructions; i++) {
            AnimationInstruction *ins = &anim->instructions[i];
            ReadInstruction(&r->in, ins);
            bool known = ins->kind == kInstructionMorph || ins->kind == kInstructionSet;
            if (!known || ins->bone < 0 || uint32_t(ins->bone) > m->numBones) ins->kind = kInstructionIgnored;
        }
    }
    return !r->in.failed;
}

bool ReadBending(BinaryRead *r, Material *mat)
{
    uint64_t n = mat->numBendingTriangles;
    if (!ReadIndices(&r->in, 3 * n, r->vertexCount, kStrict, &mat->bendingVertices) || !r->in.fits(n, 16))
        return false;
    mat->bendingTriangles = Room<BendingTriangle>(n);
    for (uint64_t i = 0; i < n; i++) {
        BendingTriangle *bt = &mat->bendingTriangles[i];
        bt->triangle = r->in.u32();
        if (bt->triangle >= mat->numTriangles) return false;
        for (int c = 0; c < 3; c++) {
            bt->bones[c] = r->in.i32();
            if (bt->bones[c] < -1 || bt->bones[c] > int32_t(r->model->numBones)) return false;
        }
    }
    return !r->in.failed;
}

// The shader record names the shader; each texture unit in the mask names its texture's path.
void ReadMaterialResources(BinaryRead *r, Material *mat, bool hasShader)
{
    char text[1024];
    mat->shader = nullptr;
    if (hasShader) {
        r->in.skip(20);
        r->in.text(text, 1024);
        r->in.skip(4);
        if (!r->in.failed) mat->shader = qvx7_MaterialLoadShader(text);
    }
    uint8_t mask = mat->textureUnitMask;
    mat->textureUnitMask = 0;
    for (int u = 0; u < kMaxTextureUnits; u++) {
        mat->textures[u] = nullptr;
        if (!(mask & gTexMaskBits[u])) continue;
        r->in.text(text, kBinaryTexturePathSize);
        if (!r->in.failed) qvx7_SetMaterialTextureUnit(mat, u, text);
    }
}

bool ReadMaterialArrays(BinaryRead *r, const std::vector<bool> &hasShader)
{
    Model *m = r->model;
    uint64_t bones = uint64_t(m->numBones) + 1;
    for (uint32_t i = 0; i < m->numMaterials; i++) {
        Material *mat = &m->materials[i];
        uint64_t T = mat->numTriangles;
        if (!r->in.fits(T, 36)) return false;
        if (!ReadIndices(&r->in, 3 * T, r->vertexCount, kStrict, &mat->triangleVertices))
            return false;
        if (!ReadIndices(&r->in, 3 * T, m->numTriangles, kOrNone, &mat->triangleNeighbours)) return false;
        uint32_t *boneWords = nullptr;
        bool ok = ReadIndices(&r->in, T, bones, kOrNone, &boneWords);
        mat->triangleBones = (int32_t *)realloc(boneWords, 3 * (T ? T : 1) * sizeof(int32_t));
        if (!ok) return false;
        memset(mat->triangleBones + T, 0, 2 * T * sizeof(int32_t));
        r->in.skip(8 * T);
        mat->faceNormals = Room<float>(3 * T);
        if (!r->in.fits(r->vertexCount, 8)) return false;
        mat->texCoords = Room<float>(2 * r->vertexCount);
        r->in.f32s(mat->texCoords, 2 * r->vertexCount);
        if (!ReadIndices(&r->in, bones, T + 1, kStrict, &mat->boneTriangleStart) ||
            !ReadIndices(&r->in, bones, T + 1, kStrict, &mat->boneTriangleCount))
            return false;
        for (uint64_t b = 0; b < bones; b++)
            if (uint64_t(mat->boneTriangleStart[b]) + mat->boneTriangleCount[b] > T) return false;
        if (!ReadBending(r, mat)) return false;
        ReadMaterialResources(r, mat, hasShader[i]);
        mat->texCoordBuffer = 0;
        mat->flatDrawDone = 0;
    }
    return !r->in.failed;
}

bool ReadPathPoints(BinaryRead *r)
{
    Model *m = r->model;
    for (uint32_t p = 0; p < m->numPaths; p++) {
        Path *path = &m->paths[p];
        if (!r->in.fits(path->numPoints, kBinaryPathPointSize)) return false;
        path->points = Room<PathPoint>(path->numPoints);
        for (uint32_t k = 0; k < path->numPoints; k++) {
            PathPoint *pt = &path->points[k];
            pt->x = r->in.f32();
            pt->y = r->in.f32();
            pt->z = r->in.f32();
            pt->selected = r->in.u8();
            pt->snapshot = r->in.u8();
            r->in.skip(2);
        }
    }
    return !r->in.failed;
}

// The text file's name and folder: the binary path without its last character ("b").
void SetNameFromBinaryPath(Model *model, const char *path)
{
    const char *slash = strrchr(path, kDirectoryDevider);
    size_t folderLength = slash ? size_t(slash - path) + 1 : 0;
    snprintf(model->folder, sizeof model->folder, "%.*s", int(folderLength), path);
    std::string name(path + folderLength);
    if (!name.empty()) name.pop_back();
    qvx7_CopyField(model->name, sizeof model->name, name.c_str());
    size_t route = strlen(routePath);
    qvx7_AddFileToLoadedList(strncmp(path, routePath, route) == 0 ? path + route : path);
}

}  // namespace

bool qvx7_Load_Quorvex_Binary_Mdl(Model *model, const char *path)
{
    std::string bytes;
    if (!qvx7_ReadFileToString(path, &bytes)) return false;
    memset(model, 0, sizeof *model);
    BinaryRead r{ByteReader((const uint8_t *)bytes.data(), bytes.size()), model, 0};
    std::vector<bool> hasShader;
    bool ok = ReadHead(&r) && ReadRecords(&r, &hasShader) && ReadBoneArrays(&r) && ReadAnimationArrays(&r) &&
              ReadMaterialArrays(&r, hasShader) && ReadPathPoints(&r);
    if (!ok) {
        qvx7_FreeModelContents(model);
        return false;
    }
    model->ownerEmitter = nullptr;
    SetNameFromBinaryPath(model, path);
    qvx7_RebuildModelTriangles(model);
    qvx7_AllocateModelShadowArrays(model);
    model->positionBuffer = 0;
    model->normalBuffer = 0;
    return true;
}
