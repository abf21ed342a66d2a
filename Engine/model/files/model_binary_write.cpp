// Writing the binary model cache file, field by field in 32-bit little-endian form.
#include <cstdio>
#include <cstring>

#include "model/files/byte_stream.h"
#include "model/materials/material_resources.h"
#include "model/files/model_binary_file.h"
#include "model/model_globals.h"

// Pointer fields carry no meaning in the file and are written as 0.
static void Pointer(ByteWriter *w) { w->u32(0); }

static void WriteModelRecord(ByteWriter *w, const Model *m)
{
    w->text(m->name, 256);
    w->text(m->folder, 1024);
    w->u32(m->numBones);
    Pointer(w);
    w->u32(m->numAnimations);
    Pointer(w);
    Pointer(w);
    w->i32(m->animationOffset);
    w->u32(m->numSeamVertices);
    w->u32(m->seamList.material);
    w->u32(m->seamList.corner);
    w->u32(m->seamList.vertex);
    w->f32(m->seamList.u);
    w->f32(m->seamList.v);
    Pointer(w);
    Pointer(w);  // seamRecords
    w->u32(m->numFileVertices);
    for (int i = 0; i < 4; i++) Pointer(w);  // vertices, positions, normals, vertexBones
    w->u32(m->positionBuffer);
    w->u32(m->normalBuffer);
    w->u32(m->numTriangles);
    w->u32(m->numEdges);
    Pointer(w);
    w->u32(m->numShadowQuads);
    Pointer(w);
    w->u32(m->numShadowCaps);
    Pointer(w);
    w->u32(m->numMaterials);
    Pointer(w);
    w->u32(m->numPaths);
    Pointer(w);
    const uint8_t flags[8] = {m->faceCameraKeepX, m->faceCameraKeepY, m->faceCameraKeepZ, m->bonesFromPhysics,
                              m->drawSuppressed, 0, m->seamNormalsCopied, 0};
    for (uint8_t f : flags) w->u8(f);
    w->f32s(m->size, 3);
    w->f32(m->maxSize);
    w->f32s(m->scale, 3);
    w->f32s(&m->poseCorners[0][0], 24);
    w->f32s(&m->restCorners[0][0], 24);
    w->f32s(m->centre, 3);
    w->f32s(m->poseCentre, 3);
    w->f32s(m->boxMin, 3);
    w->f32s(m->boxMax, 3);
    w->f32s(m->prevBoxMin, 3);
    w->f32s(m->prevBoxMax, 3);
    w->f32s(m->halfSize, 3);
    w->f32(m->radius);
    w->f32(m->radiusXZ);
    Pointer(w);  // ownerEmitter
    w->i32(m->ownerObject);
}

static void WriteBoneRecord(ByteWriter *w, const Bone *b)
{
    Pointer(w);  // model
    w->f32s(b->position, 3);
    w->f32s(b->worldPosition, 3);
    w->zeros(4);
    w->text(b->name, 33);
    w->text(b->code, 5);
    w->zeros(2);
    w->u32(b->numVertices);
    Pointer(w);
    Pointer(w);
    w->f32s(b->shadowLightVector, 3);
    Pointer(w);  // body
    Pointer(w);  // joint
    w->u8(b->flexible);
    w->zeros(3);
    w->f32s(b->boxScale, 3);
    w->i32(b->depth);
    w->i32(b->jointVertex);
    w->f32s(b->worldMatrix, 16);
    w->f32s(&b->boxCorners[0][0], 24);
    w->f32s(&b->worldBoxCorners[0][0], 24);
    w->f32s(b->boxCentre, 3);
    w->f32s(b->boxSize, 3);
    w->f32s(b->rotation, 3);
    w->f32s(b->offset, 3);
    w->f32s(b->axisX, 3);
    w->f32s(b->axisY, 3);
    w->f32s(b->axisZ, 3);
    w->u8(b->visible);
    w->u8(b->ragdollBody);
    w->u8(b->tightJoint);
    w->u8(0);
    w->f32s(b->restMatrix, 16);
    w->f32s(b->inverseRestMatrix, 16);
    w->f32s(b->meshBox, 13);
    w->f32(b->tyreTorque);
    w->f32(b->tyreSteer);
    w->f32(b->tyreBrake);
    w->u32(b->numChildren);
    Pointer(w);
    w->i32(b->parent);
}

static void WriteAnimationRecord(ByteWriter *w, const Animation *a)
{
    w->text(a->name, 256);
    w->u32(a->numInstructions);
    Pointer(w);
    w->zeros(4);
    w->u8(a->loop);
    w->zeros(7);
}

static void WriteInstruction(ByteWriter *w, const AnimationInstruction *ins)
{
    w->i32(ins->kind);
    w->i32(ins->bone);
    w->f32s(ins->targetPosition, 3);
    w->f32s(ins->targetRotation, 3);
    w->f32s(ins->targetQuaternion, 4);
    w->f32s(ins->startPosition, 3);
    w->f32s(ins->startRotation, 3);
    w->f32s(ins->positionDelta, 3);
    w->u32(ins->startTime);
    w->u32(ins->endTime);
    w->u32(ins->updateCount);
}

// The shader field is written as 1 when the material has a shader (its record follows), else 0.
static void WriteMaterialRecord(ByteWriter *w, const Material *m)
{
    w->u32(m->fillCursor);
    w->zeros(4);
    w->u32(m->numTriangles);
    for (int i = 0; i < 4; i++) Pointer(w);  // triangleVertices, triangleNeighbours, faceNormals, texCoords
    w->u32(m->texCoordBuffer);
    for (int i = 0; i < 3; i++) Pointer(w);  // boneTriangleStart, boneTriangleCount, triangleBones
    w->u8(m->flatDrawDone);
    w->zeros(3);
    w->u32(m->numBendingTriangles);
    Pointer(w);
    Pointer(w);
    w->u32(m->texAnimStart);
    w->u8(m->texAnimOn);
    w->zeros(3);
    w->f32(m->texAnimSecondsPerFrame);
    w->i32(m->texAnimFrame);
    w->f32s(m->texRotation, 3);
    w->f32(m->texScaleU);
    w->f32(m->texOffsetU);
    w->f32(m->texScaleV);
    w->f32(m->texOffsetV);
    w->i32(m->texAnimColumns);
    w->i32(m->texAnimRows);
    w->f32s(m->color, 4);
    w->i32(m->blend);
    w->f32s(m->ambient, 4);
    w->f32s(m->diffuse, 4);
    w->f32(m->shininess);
    w->f32s(m->specular, 4);
    w->f32s(m->emission, 4);
    w->f32(m->wire);
    w->u8(m->lux);
    w->u8(m->depth);
    w->u8(m->smooth);
    w->text(m->name, 65);
    for (int u = 0; u < kMaxTextureUnits; u++) Pointer(w);
    w->u8(m->textureUnitMask);
    w->zeros(3);
    w->u32s(m->textureIds, kMaxTextureUnits);
    w->u32(m->shader ? 1 : 0);
}

static void WritePathRecord(ByteWriter *w, const Path *p)
{
    w->text(p->name, 256);
    Pointer(w);
    w->u32(p->numPoints);
    Pointer(w);
}

// An array of `count` words, or zeros where the model holds none.
static void Words(ByteWriter *w, const uint32_t *x, size_t count)
{
    if (x) w->u32s(x, count);
    else w->zeros(4 * count);
}

static void WriteMaterialArrays(ByteWriter *w, const Model *model, const Material *m)
{
    size_t T = m->numTriangles, vertexCount = qvx7_ModelVertexCount(model), bones = model->numBones + 1;
    Words(w, m->triangleVertices, 3 * T);
    Words(w, m->triangleNeighbours, 3 * T);
    Words(w, (const uint32_t *)m->triangleBones, T);
    w->zeros(4 * 2 * T);  // the unused two thirds of triangleBones
    if (m->texCoords) w->f32s(m->texCoords, 2 * vertexCount);
    else w->zeros(8 * vertexCount);
    Words(w, m->boneTriangleStart, bones);
    Words(w, m->boneTriangleCount, bones);
    Words(w, m->bendingVertices, 3 * size_t(m->numBendingTriangles));
    for (uint32_t i = 0; i < m->numBendingTriangles; i++) {
        w->u32(m->bendingTriangles[i].triangle);
        for (int c = 0; c < 3; c++) w->i32(m->bendingTriangles[i].bones[c]);
    }
    if (m->shader) {
        w->zeros(20);
        w->text(qvx7_MaterialShaderName(m), 1024);
        Pointer(w);
    }
    for (int u = 0; u < kMaxTextureUnits; u++)
        if (m->textureUnitMask & gTexMaskBits[u]) w->text(qvx7_MaterialTexturePath(m, u), kBinaryTexturePathSize);
}

std::vector<uint8_t> qvx7_EncodeBinaryModel(const Model *model)
{
    ByteWriter w;
    size_t vertexCount = qvx7_ModelVertexCount(model);
    WriteModelRecord(&w, model);
    for (uint32_t b = 0; b <= model->numBones; b++) WriteBoneRecord(&w, &model->bones[b]);
    for (uint32_t a = 0; a < model->numAnimations; a++) WriteAnimationRecord(&w, &model->animations[a]);
    w.f32s(model->positions, 3 * vertexCount);
    w.f32s(model->normals, 3 * vertexCount);
    for (size_t i = 0; i < vertexCount; i++) w.u16(uint16_t(model->vertexBones[i]));
    for (uint32_t m = 0; m < model->numMaterials; m++) WriteMaterialRecord(&w, &model->materials[m]);
    for (uint32_t p = 0; p < model->numPaths; p++) WritePathRecord(&w, &model->paths[p]);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const Bone *bone = &model->bones[b];
        Words(&w, bone->vertexIndices, bone->numVertices);
        Words(&w, (const uint32_t *)bone->materialSlots, model->numMaterials);
        Words(&w, bone->children, bone->numChildren);
    }
    for (uint32_t a = 0; a < model->numAnimations; a++)
        for (uint32_t i = 0; i < model->animations[a].numInstructions; i++)
            WriteInstruction(&w, &model->animations[a].instructions[i]);
    for (uint32_t m = 0; m < model->numMaterials; m++) WriteMaterialArrays(&w, model, &model->materials[m]);
    for (uint32_t p = 0; p < model->numPaths; p++) {
        const Path *path = &model->paths[p];
        for (uint32_t k = 0; k < path->numPoints; k++) {
            const PathPoint *pt = &path->points[k];
            w.f32(pt->x);
            w.f32(pt->y);
            w.f32(pt->z);
            w.u8(pt->selected);
            w.u8(pt->snapshot);
            w.zeros(2);
        }
    }
    return std::move(w.bytes);
}

bool qvx7_Export_Quorvex_Binary_Mdl(const Model *model, const char *path)
{
    std::vector<uint8_t> bytes = qvx7_EncodeBinaryModel(model);
    FILE *file = fopen(path, "wb");
    if (!file) return false;
    bool ok = fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = (fclose(file) == 0) && ok;
    if (!ok) remove(path);
    return ok;
}

static void ZeroBehindText(char *s, size_t n)
{
    size_t len = strnlen(s, n);
    if (len < n) memset(s + len, 0, n - len);
}

void qvx7_FillLongStringsWithZeros(Model *model)
{
    ZeroBehindText(model->name, sizeof model->name);
    ZeroBehindText(model->folder, sizeof model->folder);
    for (uint32_t b = 0; b <= model->numBones && model->bones; b++)
        ZeroBehindText(model->bones[b].name, sizeof model->bones[b].name);
    for (uint32_t m = 0; m < model->numMaterials; m++)
        ZeroBehindText(model->materials[m].name, sizeof model->materials[m].name);
    for (uint32_t a = 0; a < model->numAnimations; a++)
        ZeroBehindText(model->animations[a].name, sizeof model->animations[a].name);
}
