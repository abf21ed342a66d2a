// The binary model cache file: one transfer function per record, field by field in file order. Each
// runs with a ByteWriter (the model's fields become bytes) or a ByteReader (the file's bytes become
// fields), so the reader and the writer share one layout. Reading checks every count against the bytes
// left before it allocates, and every index against the counts it points into; a written model is
// trusted, so those checks pass when writing.
#include "model/files/model_binary_layout.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "model/bones/pose_inputs.h"
#include "model/bones/tyre_numbers.h"
#include "model/files/model_binary_file.h"
#include "model/materials/material_resources.h"
#include "model/model_globals.h"
#include "runtime/drawn_sizes.h"
#include "runtime/math/math_scalar.h"

namespace {

// File vertices and seam copies; 64 bits, since a file's counts may be anything.
uint64_t VertexCount(const Model *m) { return uint64_t(m->numFileVertices) + m->numSeamVertices; }

// Whether ok(i) holds for every i below n; looked at only when reading.
template <typename S, typename F>
bool CheckEach(S &s, uint64_t n, F ok)
{
    if constexpr (S::kReading)
        for (uint64_t i = 0; i < n; i++)
            if (!ok(i)) return s.check(false);
    return s.check(true);
}

// Whole float arrays, one after the other.
template <typename S, size_t... N>
void FloatArrays(S &s, float (&...x)[N])
{
    (s.f32s(x, N), ...);
}

// Single floats, one after the other.
template <typename S, typename... F>
void Floats(S &s, F &...x)
{
    (s.f32(x), ...);
}

enum NoneAllowed { kStrict, kOrNone };

// Whether every index is below `limit` (or kNoIndex when that is allowed). The arrays are long, so each
// entry is compared without a branch and the answers are gathered into one word, looked at once.
template <typename S, typename T>
bool CheckIndices(S &s, const T *x, uint64_t count, uint64_t limit, NoneAllowed none)
{
    if constexpr (S::kReading) {
        // Allowed, kNoIndex + 1 wraps to 0 and every other index v counts as v + 1, so that an entry
        // passes when it counts at most limit - 1 + shift (which wraps to 0 for no index but kNoIndex).
        const uint32_t shift = none == kOrNone ? 1 : 0;
        if (count > 0 && limit == 0 && shift == 0) return s.check(false);
        const uint64_t bound = limit - 1 + shift;
        const uint32_t highest = bound > UINT32_MAX ? UINT32_MAX : uint32_t(bound);
        uint32_t over = 0;
        for (uint64_t i = 0; i < count; i++) over |= 0u - uint32_t(uint32_t(x[i]) + shift > highest);
        if (over) return s.check(false);
    }
    return s.check(true);
}

// Room for `count` records of `size` bytes in the file, once the bytes left can hold them.
template <typename S, typename T>
bool RecordArray(S &s, T *&x, uint64_t count, uint64_t size)
{
    if (!s.fits(count, size)) return false;
    s.room(x, count);
    return true;
}

// An array of `count` words, each below `limit` (or kNoIndex when that is allowed).
template <typename S, typename T>
bool TransferIndices(S &s, T *&x, uint64_t count, uint64_t limit, NoneAllowed none)
{
    if (!s.fits(count, kBinaryIndexSize)) return false;
    s.roomToFill(x, count);
    s.words(x, count);
    return CheckIndices(s, x, count, limit, none);
}

template <typename S>
void TransferModelRecord(S &s, Model *m)
{
    s.text(m->name, 256);
    s.text(m->folder, 1024);  // the reader takes the folder from where the file lies
    s.u32(m->numBones);
    s.pointer();  // bones
    s.u32(m->numAnimations);
    s.pointer();  // animations
    s.pointer();  // boneTimelines
    s.u32(m->animationOffset);
    s.u32(m->numSeamVertices);
    s.u32(m->seamList.material);
    s.u32(m->seamList.corner);
    s.u32(m->seamList.vertex);
    s.f32(m->seamList.u);
    s.f32(m->seamList.v);
    s.pointer();  // seamList.next
    s.pointer();  // seamRecords
    s.u32(m->numFileVertices);
    for (int i = 0; i < 4; i++) s.pointer();  // vertices, positions, normals, vertexBones
    s.unread32(m->positionBuffer);            // a loaded record owns no GL buffers
    s.unread32(m->normalBuffer);
    s.u32(m->numTriangles);
    s.u32(m->numEdges);
    s.pointer();
    s.unread32(m->numShadowQuads);  // the shadow arrays start empty
    s.pointer();
    s.unread32(m->numShadowCaps);
    s.pointer();
    s.u32(m->numMaterials);
    s.pointer();  // materials
    s.u32(m->numPaths);
    s.pointer();  // paths
    s.u8(m->faceCameraKeepX);
    s.u8(m->faceCameraKeepY);
    s.u8(m->faceCameraKeepZ);
    s.u8(m->bonesFromPhysics);
    s.u8(m->drawSuppressed);
    s.pad(1);
    s.u8(m->seamNormalsCopied);
    s.pad(1);
    s.f32s(m->size, 3);
    s.f32(m->maxSize);
    s.f32s(m->scale, 3);
    s.f32s(&m->poseCorners[0][0], 24);
    s.f32s(&m->restCorners[0][0], 24);
    FloatArrays(s, m->centre, m->poseCentre, m->boxMin, m->boxMax, m->prevBoxMin, m->prevBoxMax, m->halfSize);
    Floats(s, m->radius, m->radiusXZ);
    s.pointer();  // ownerEmitter
    s.u32(m->ownerObject);
}

template <typename S>
void TransferBoneRecord(S &s, Bone *b)
{
    s.pointer();  // model
    s.f32s(b->position, 3);
    s.f32s(b->worldPosition, 3);
    s.pad(4);
    s.text(b->name, 33);
    s.text(b->code, 5);
    s.pad(2);
    s.u32(b->numVertices);
    s.pointer();  // vertexIndices
    s.pointer();  // materialSlots
    s.f32s(b->shadowLightVector, 3);
    s.pointer();  // body: none after loading
    s.pointer();  // joint
    s.u8(b->flexible);
    s.pad(3);
    s.f32s(b->boxScale, 3);
    s.u32(b->depth);
    s.u32(b->jointVertex);
    s.f32s(b->worldMatrix, 16);
    s.f32s(&b->boxCorners[0][0], 24);
    s.f32s(&b->worldBoxCorners[0][0], 24);
    float rotation[3], offset[3];
    memcpy(rotation, b->rotation, sizeof rotation);
    memcpy(offset, b->offset, sizeof offset);
    FloatArrays(s, b->boxCentre, b->boxSize, rotation, offset, b->axisX, b->axisY, b->axisZ);
    qvx7_SetBoneRotation(b, rotation);
    qvx7_SetBoneOffset(b, offset);
    s.u8(b->visible);
    s.u8(b->ragdollBody);
    s.u8(b->tightJoint);
    s.pad(1);
    FloatArrays(s, b->restMatrix, b->inverseRestMatrix, b->meshBox);
    Floats(s, b->tyreTorque, b->tyreSteer, b->tyreBrake);
    // A steer or brake the script's setter would refuse reads as none, as an offset past reach does.
    // A torque's bound is the mass of the object that bears the model, which the file does not know.
    if constexpr (S::kReading) {
        if (!qvx7_VehicleTyreTakesSteer(b->tyreSteer)) b->tyreSteer = 0;
        if (!qvx7_VehicleTyreTakesBrake(b->tyreBrake)) b->tyreBrake = 0;
    }
    s.u32(b->numChildren);
    s.pointer();  // children
    s.u32(b->parent);
}

template <typename S>
void TransferAnimationRecord(S &s, Animation *a)
{
    s.text(a->name, 256);
    s.u32(a->numInstructions);
    s.pointer();  // instructions
    s.pad(4);
    s.u8(a->loop);
    s.pad(7);
}

// A read instruction that names no bone of this model or no known kind, or whose target is not
// finite (the bone would refuse it at every frame), never runs.
static bool TargetsFinite(const AnimationInstruction *ins)
{
    const float *p = ins->targetPosition, *r = ins->targetRotation, *q = ins->targetQuaternion;
    return qvx7_AllFinite({p[0], p[1], p[2], r[0], r[1], r[2], q[0], q[1], q[2], q[3]});
}

template <typename S>
void TransferInstruction(S &s, AnimationInstruction *ins, uint32_t numBones)
{
    s.u32(ins->kind);
    s.u32(ins->bone);
    FloatArrays(s, ins->targetPosition, ins->targetRotation, ins->targetQuaternion, ins->startPosition,
                ins->startRotation, ins->positionDelta);
    s.u32(ins->startTime);
    s.u32(ins->endTime);
    s.u32(ins->updateCount);
    if constexpr (S::kReading) {
        bool known = ins->kind == kInstructionMorph || ins->kind == kInstructionSet;
        if (!known || ins->bone < 0 || uint32_t(ins->bone) > numBones || !TargetsFinite(ins))
            ins->kind = kInstructionIgnored;
    }
}

// The record ends with 1 when a shader record follows in the material's arrays, else 0.
template <typename S>
bool TransferMaterialRecord(S &s, Material *m)
{
    s.u32(m->fillCursor);
    s.pad(4);
    s.u32(m->numTriangles);
    for (int i = 0; i < 4; i++) s.pointer();  // triangleVertices, triangleNeighbours, faceNormals, texCoords
    s.unread32(m->texCoordBuffer);            // a loaded record owns no GL buffer
    for (int i = 0; i < 3; i++) s.pointer();  // boneTriangleStart, boneTriangleCount, triangleBones
    s.unread8(m->flatDrawDone);
    s.pad(3);
    s.u32(m->numBendingTriangles);
    s.pointer();  // bendingVertices
    s.pointer();  // bendingTriangles
    s.u32(m->texAnimStart);
    s.u8(m->texAnimOn);
    s.pad(3);
    s.f32(m->texAnimSecondsPerFrame);
    s.u32(m->texAnimFrame);
    s.f32s(m->texRotation, 3);
    Floats(s, m->texScaleU, m->texOffsetU, m->texScaleV, m->texOffsetV);
    s.u32(m->texAnimColumns);
    s.u32(m->texAnimRows);
    s.f32s(m->color, 4);
    s.u32(m->blend);
    s.f32s(m->ambient, 4);
    s.f32s(m->diffuse, 4);
    s.f32(m->shininess);
    s.f32s(m->specular, 4);
    s.f32s(m->emission, 4);
    s.f32(m->wire);
    // A width or shininess GL would not draw as given reads as the material's default, as the
    // material text and the script's setter keep it out.
    if constexpr (S::kReading) {
        if (!qvx7_DrawnShininess(m->shininess)) m->shininess = 0;
        if (!qvx7_DrawnLineWidth(m->wire)) m->wire = 0;
    }
    s.u8(m->lux);
    s.u8(m->depth);
    s.u8(m->smooth);
    s.text(m->name, 65);
    for (int u = 0; u < kMaxTextureUnits; u++) s.pointer();  // textures
    s.u8(m->textureUnitMask);
    s.pad(3);
    s.words(m->textureIds, kMaxTextureUnits);
    uint32_t shaderFollows = m->shader ? 1 : 0;
    s.u32(shaderFollows);
    return shaderFollows != 0;
}

template <typename S>
void TransferPathPoint(S &s, PathPoint *pt)
{
    Floats(s, pt->x, pt->y, pt->z);
    s.u8(pt->selected);
    s.u8(pt->snapshot);
    s.pad(2);
}

template <typename S>
void TransferPathRecord(S &s, Path *p)
{
    s.text(p->name, 256);
    s.pointer();  // owner
    s.u32(p->numPoints);
    s.pointer();  // points
}

// The model record with its counts, then the bone, animation, vertex, material and path records.
// Every count is checked against the bytes its records need before anything is allocated.
template <typename S>
bool TransferRecords(S &s, Model *m, std::vector<bool> *hasShader)
{
    TransferModelRecord(s, m);
    uint64_t vertices = VertexCount(m), bones = uint64_t(m->numBones) + 1;
    if (!s.check(m->numBones <= kMaxModelBones && vertices <= UINT32_MAX) || !s.fits(bones, kBinaryBoneSize) ||
        !s.fits(m->numAnimations, kBinaryAnimationSize) || !s.fits(vertices, kBinaryVertexSize) ||
        !s.fits(m->numMaterials, kBinaryMaterialSize) || !s.fits(m->numPaths, kBinaryPathSize))
        return false;

    s.room(m->bones, bones);
    s.room(m->boneTimelines, bones);
    for (uint64_t b = 0; b < bones; b++) TransferBoneRecord(s, &m->bones[b]);
    if (!CheckEach(s, bones, [&](uint64_t b) { return m->bones[b].parent >= 0 && uint32_t(m->bones[b].parent) <= m->numBones; }))
        return false;

    s.room(m->animations, m->numAnimations);
    for (uint32_t a = 0; a < m->numAnimations; a++) TransferAnimationRecord(s, &m->animations[a]);

    s.roomToFill(m->positions, 3 * vertices);
    s.roomToFill(m->normals, 3 * vertices);
    s.roomToFill(m->vertexBones, vertices);
    s.f32s(m->positions, 3 * vertices);
    s.f32s(m->normals, 3 * vertices);
    s.halfwords(m->vertexBones, vertices);
    if (!CheckIndices(s, m->vertexBones, vertices, bones, kStrict)) return false;  // a negative bone counts as huge

    s.room(m->materials, m->numMaterials);
    hasShader->resize(m->numMaterials);
    uint64_t triangles = 0;
    for (uint32_t i = 0; i < m->numMaterials; i++) {
        (*hasShader)[i] = TransferMaterialRecord(s, &m->materials[i]);
        triangles += m->materials[i].numTriangles;
    }
    if (!s.check(triangles == m->numTriangles)) return false;

    if (m->numPaths) s.room(m->paths, m->numPaths);
    for (uint32_t p = 0; p < m->numPaths; p++) TransferPathRecord(s, &m->paths[p]);
    return s.check(true);
}

// Each bone's vertex indices, material slots and children (never the root).
template <typename S>
bool TransferBoneArrays(S &s, Model *m)
{
    uint64_t vertices = VertexCount(m);
    for (uint32_t b = 0; b <= m->numBones; b++) {
        Bone *bone = &m->bones[b];
        if (!TransferIndices(s, bone->vertexIndices, bone->numVertices, vertices, kStrict) ||
            !TransferIndices(s, bone->materialSlots, m->numMaterials, UINT64_MAX, kStrict) ||
            !s.check(bone->numChildren <= m->numBones) ||
            !TransferIndices(s, bone->children, bone->numChildren, uint64_t(m->numBones) + 1, kStrict) ||
            !CheckEach(s, bone->numChildren, [&](uint64_t c) { return bone->children[c] != 0; }))
            return false;
    }
    return true;
}

// The instructions of each animation.
template <typename S>
bool TransferInstructions(S &s, Model *m)
{
    for (uint32_t a = 0; a < m->numAnimations; a++) {
        Animation *anim = &m->animations[a];
        if (!RecordArray(s, anim->instructions, anim->numInstructions, kBinaryInstructionSize)) return false;
        for (uint32_t i = 0; i < anim->numInstructions; i++) TransferInstruction(s, &anim->instructions[i], m->numBones);
    }
    return s.check(true);
}

template <typename S>
bool TransferBending(S &s, const Model *m, Material *mat)
{
    uint64_t n = mat->numBendingTriangles;
    if (!TransferIndices(s, mat->bendingVertices, 3 * n, VertexCount(m), kStrict) ||
        !RecordArray(s, mat->bendingTriangles, n, kBinaryBendingTriangleSize))
        return false;
    for (uint64_t i = 0; i < n; i++) {
        BendingTriangle *bt = &mat->bendingTriangles[i];
        s.u32(bt->triangle);
        for (int c = 0; c < 3; c++) s.u32(bt->bones[c]);
    }
    return CheckEach(s, n, [&](uint64_t i) {
        const BendingTriangle &bt = mat->bendingTriangles[i];
        bool ok = bt.triangle < mat->numTriangles;
        for (int c = 0; c < 3; c++) ok = ok && bt.bones[c] >= -1 && bt.bones[c] <= int32_t(m->numBones);
        return ok;
    });
}

// The shader record names the shader; each texture unit in the mask names its texture's path. Read
// names are loaded at once.
template <typename S>
void TransferMaterialResources(S &s, Material *mat, bool hasShader)
{
    if (hasShader) {
        s.pad(20);
        if constexpr (S::kReading) {
            char name[1024];
            s.text(name, sizeof name);
            if (!s.failed) mat->shader = qvx7_MaterialLoadShader(name);
        } else {
            s.text(qvx7_MaterialShaderName(mat), 1024);
        }
        s.pointer();
    }
    uint8_t mask = mat->textureUnitMask;
    if constexpr (S::kReading) mat->textureUnitMask = 0;  // each unit set below puts its bit back
    for (int u = 0; u < kMaxTextureUnits; u++) {
        if (!(mask & gTexMaskBits[u])) continue;
        if constexpr (S::kReading) {
            char path[kBinaryTexturePathSize];
            s.text(path, sizeof path);
            if (!s.failed) qvx7_SetMaterialTextureUnit(mat, u, path);
        } else {
            s.text(qvx7_MaterialTexturePath(mat, u), kBinaryTexturePathSize);
        }
    }
}

// Each material's triangles, texture coordinates, bone groups and bending triangles, then
// its shader record and texture paths.
template <typename S>
bool TransferMaterialArrays(S &s, Model *m, const std::vector<bool> &hasShader)
{
    uint64_t vertices = VertexCount(m), bones = uint64_t(m->numBones) + 1;
    for (uint32_t i = 0; i < m->numMaterials; i++) {
        Material *mat = &m->materials[i];
        uint64_t T = mat->numTriangles;
        if (!s.fits(T, kBinaryTriangleSize) ||
            !TransferIndices(s, mat->triangleVertices, 3 * T, vertices, kStrict) ||
            !TransferIndices(s, mat->triangleNeighbours, 3 * T, m->numTriangles, kOrNone))
            return false;
        // One bone word per triangle, then room for two more that the file keeps as zeros.
        s.room(mat->triangleBones, 3 * T);
        s.words(mat->triangleBones, T);
        s.pad(2 * kBinaryIndexSize * T);
        if (!CheckIndices(s, mat->triangleBones, T, bones, kOrNone)) return false;
        s.roomToFill(mat->faceNormals, 3 * T);  // not in the file: the triangle rebuild makes them all
        if (!s.fits(vertices, kBinaryTexCoordSize)) return false;
        s.roomToFill(mat->texCoords, 2 * vertices);  // two floats a vertex
        s.f32s(mat->texCoords, 2 * vertices);
        if (!TransferIndices(s, mat->boneTriangleStart, bones, T + 1, kStrict) ||
            !TransferIndices(s, mat->boneTriangleCount, bones, T + 1, kStrict) ||
            !CheckEach(s, bones, [&](uint64_t b) { return uint64_t(mat->boneTriangleStart[b]) + mat->boneTriangleCount[b] <= T; }) ||
            !TransferBending(s, m, mat))
            return false;
        TransferMaterialResources(s, mat, hasShader[i]);
    }
    return s.check(true);
}

// The points of each path.
template <typename S>
bool TransferPathPoints(S &s, Model *m)
{
    for (uint32_t p = 0; p < m->numPaths; p++) {
        Path *path = &m->paths[p];
        if (!RecordArray(s, path->points, path->numPoints, kBinaryPathPointSize)) return false;
        for (uint32_t k = 0; k < path->numPoints; k++) TransferPathPoint(s, &path->points[k]);
    }
    return s.check(true);
}

template <typename S>
bool TransferModel(S &s, Model *m)
{
    std::vector<bool> hasShader;
    return TransferRecords(s, m, &hasShader) && TransferBoneArrays(s, m) && TransferInstructions(s, m) &&
           TransferMaterialArrays(s, m, hasShader) && TransferPathPoints(s, m);
}

}  // namespace

bool qvx7_TransferBinaryModel(ByteReader &in, Model *model) { return TransferModel(in, model); }

// Writing only reads the record: every ByteWriter call takes its field by const reference.
bool qvx7_TransferBinaryModel(ByteWriter &out, const Model *model)
{
    return TransferModel(out, const_cast<Model *>(model));
}
