// Building a model's triangle records from its material arrays.
#include "model/model_triangles.h"

#include <cstdlib>
#include <cstring>

#include "platform/plat_memory.h"
#include "runtime/allocate.h"
#include "runtime/math/face_normals.h"

static const double kCentroidFactor = 0.333333;

static void BuildTriangle(const Model *model, Material *mat, uint32_t m, uint32_t t, MeshTriangle *tri)
{
    // Copied from a zero record, padding included: a plain copy, where clearing this size would
    // start a string instruction per record.
    static const MeshTriangle kZero{};
    memcpy(tri, &kZero, sizeof *tri);
    const uint32_t *idx = &mat->triangleVertices[3 * t];
    const float *p[3];
    for (int c = 0; c < 3; c++) {
        tri->vertices[c] = idx[c];
        tri->neighbours[c] = mat->triangleNeighbours[3 * t + c];
        tri->u[c] = mat->texCoords[2 * idx[c]];
        tri->v[c] = mat->texCoords[2 * idx[c] + 1];
        p[c] = &model->positions[3 * idx[c]];
    }
    memcpy(tri->faceNormal, &mat->faceNormals[3 * t], sizeof tri->faceNormal);
    for (int a = 0; a < 3; a++) tri->centroid[a] = float(kCentroidFactor * (p[0][a] + p[1][a] + p[2][a]));
    int16_t b0 = model->vertexBones[idx[0]];
    bool shared = model->vertexBones[idx[1]] == b0 && model->vertexBones[idx[2]] == b0;
    tri->bone = shared ? uint16_t(b0) : uint16_t(0xFFFF);
    tri->material = m;
    tri->visible = 1;
}

void qvx7_RebuildModelTriangles(Model *model, FaceNormals normals)
{
    free(model->triangles);
    // Every record is written whole below: a large block is mapped in one go rather than zeroed first.
    model->triangles = qvx7_ReallocateRecords<MeshTriangle>(nullptr, model->numTriangles, "the triangles of a model");
    plat_PrepareForWriting(model->triangles, model->numTriangles * sizeof(MeshTriangle));
    uint32_t k = 0;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        if (normals == kComputeFaceNormals)
            qvx7_FaceNormals(model->positions, 3, mat->triangleVertices, mat->numTriangles, mat->faceNormals);
        for (uint32_t t = 0; t < mat->numTriangles; t++) BuildTriangle(model, mat, m, t, &model->triangles[k++]);
    }
}

void qvx7_AllocateModelShadowArrays(Model *model)
{
    size_t n = model->numTriangles ? model->numTriangles : 1;
    model->numShadowQuads = 0;
    model->numShadowCaps = 0;
    free(model->shadowQuads);
    free(model->shadowCaps);
    // Not cleared: the volume builder writes each quad and cap before it counts it, and nothing reads
    // past the counts. A model that never casts a shadow never touches these pages at all.
    model->shadowQuads = qvx7_ReallocateRecords<float>(nullptr, n * 36, "the shadow quads of a model");
    model->shadowCaps = qvx7_ReallocateRecords<float>(nullptr, n * 18, "the shadow caps of a model");
}
