// The text model file parser: materials with their settings, triangles and texture seams.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/materials/material_text.h"
#include "model/files/model_text_parser.h"
#include "runtime/allocate.h"
#include "runtime/math/face_normals.h"
#include "runtime/number_scan.h"

static bool Fail(ModelTextParser *p)
{
    p->failed = true;
    return false;
}

// Links a seam at the end of the model's seam list.
static void AppendSeam(ModelTextParser *p, Model *model, const TextureSeam &seam)
{
    TextureSeam *node = qvx7_ReallocateRecords<TextureSeam>(nullptr, 1, "a texture seam");
    *node = seam;
    node->next = nullptr;
    *p->seamTail = node;
    p->seamTail = &node->next;
    model->numSeamVertices++;
}

// A textured material gives each vertex the coordinates of its first corner; a later corner with
// other coordinates needs a vertex of its own (a seam). An untextured material keeps, per vertex,
// the coordinates of its last corner and makes no seams.
static void AssignTexCoords(ModelTextParser *p, Model *model, uint32_t m, uint32_t t,
                            const uint32_t idx[3], const float uv[6])
{
    Material *mat = &model->materials[m];
    for (uint32_t c = 0; c < 3; c++) {
        MeshVertex *v = &model->vertices[idx[c]];
        float u = uv[2 * c], w = uv[2 * c + 1];
        if (!mat->textureUnitMask) {
            mat->texCoords[2 * idx[c]] = u;
            mat->texCoords[2 * idx[c] + 1] = w;
            continue;
        }
        if (!v->vertexMark) {
            v->u = u;
            v->v = w;
        } else if (v->u != u || v->v != w) {
            AppendSeam(p, model, TextureSeam{m, 3 * t + c, idx[c], u, w, nullptr});
        }
        v->vertexMark = 1;
        mat->texCoords[2 * idx[c]] = v->u;
        mat->texCoords[2 * idx[c] + 1] = v->v;
    }
}

// The face normals of the material's triangles, each also added into the normal sums of its three
// corners, in triangle order.
static void AddFaceNormals(Model *model, Material *mat)
{
    if (mat->numTriangles == 0) return;
    qvx7_FaceNormals(&model->vertices[0].x, sizeof(MeshVertex) / sizeof(float), mat->triangleVertices,
                     mat->numTriangles, mat->faceNormals);
    for (uint32_t t = 0; t < mat->numTriangles; t++) {
        const float *n = &mat->faceNormals[3 * t];
        for (int k = 0; k < 3; k++) {
            float *sum = model->vertices[mat->triangleVertices[3 * t + k]].normal;
            sum[0] += n[0];
            sum[1] += n[1];
            sum[2] += n[2];
        }
    }
}

// Lines "a,b,c,u0,v0,u1,v1,u2,v2".
static bool ParseTriangles(ModelTextParser *p, Model *model, uint32_t m)
{
    Material *mat = &model->materials[m];
    uint32_t count, V = model->numFileVertices;
    if (!qvx7_ParserCount(p, &count)) return false;
    size_t room = count ? count : 1;
    mat->numTriangles = count;
    // Not cleared: the lines below fill the corners, the face normals follow them, and the
    // connectivity fills the neighbours; a parse that stops early frees them unread.
    mat->triangleVertices = qvx7_ReallocateRecords<uint32_t>(nullptr, 3 * room, "the triangles of a material");
    mat->triangleNeighbours = qvx7_ReallocateRecords<uint32_t>(nullptr, 3 * room, "the triangle neighbours of a material");
    mat->faceNormals = qvx7_ReallocateRecords<float>(nullptr, 3 * room, "the face normals of a material");
    mat->triangleBones = qvx7_AllocateRecords<int32_t>(3 * room, "the triangle bones of a material");
    mat->texCoords = qvx7_AllocateRecords<float>(2 * size_t(V ? V : 1), "the texture coordinates of a material");
    // Only a textured material reads and sets the marks, and the vertices start unmarked: a walk over
    // every vertex record is needed only where an earlier material may have marked them.
    if (mat->textureUnitMask)
        for (uint32_t i = 0; i < V; i++) model->vertices[i].vertexMark = 0;

    std::vector<BendingTriangle> bending;
    for (uint32_t t = 0; t < count; t++) {
        int a, b, c;
        float uv[6];
        if (!qvx7_ParserLine(p)) return false;
        if (qvx7_ScanFiniteNumbers(p->line, a, b, c, uv[0], uv[1], uv[2], uv[3], uv[4], uv[5]) != 9)
            return Fail(p);
        if (a < 0 || b < 0 || c < 0 || uint32_t(a) >= V || uint32_t(b) >= V || uint32_t(c) >= V)
            return Fail(p);
        const uint32_t idx[3] = {uint32_t(a), uint32_t(b), uint32_t(c)};
        const int32_t bones[3] = {int32_t(model->vertices[a].bone), int32_t(model->vertices[b].bone),
                                  int32_t(model->vertices[c].bone)};
        int32_t bone = (bones[0] == bones[1] && bones[0] == bones[2]) ? bones[0] : -1;
        mat->triangleBones[t] = bone;
        memcpy(&mat->triangleVertices[3 * t], idx, sizeof idx);
        if (bone == -1) bending.push_back(BendingTriangle{t, {bones[0], bones[1], bones[2]}});

        AssignTexCoords(p, model, m, t, idx, uv);
    }
    AddFaceNormals(model, mat);
    mat->numBendingTriangles = uint32_t(bending.size());
    if (!bending.empty()) {
        mat->bendingTriangles = qvx7_ReallocateRecords<BendingTriangle>(nullptr, bending.size(), "the bending triangles of a material");
        memcpy(mat->bendingTriangles, bending.data(), bending.size() * sizeof(BendingTriangle));
        mat->bendingVertices = qvx7_AllocateRecords<uint32_t>(3 * bending.size(), "the bending vertices of a material");
    }
    model->numTriangles += count;
    return true;
}

bool qvx7_ParseModelMaterials(ModelTextParser *p, Model *model)
{
    uint32_t count;
    if (!qvx7_ParserCount(p, &count)) return false;
    model->numMaterials = count;
    model->materials = qvx7_AllocateRecords<Material>(count, "the materials of a model");
    for (uint32_t m = 0; m < count; m++) {
        Material *mat = &model->materials[m];
        uint32_t settings;
        qvx7_SetMaterialDefaults(mat);
        if (!qvx7_ParserLine(p)) return false;
        qvx7_CopyField(mat->name, sizeof mat->name, p->line);
        if (!qvx7_ParserCount(p, &settings)) return false;
        for (uint32_t i = 0; i < settings; i++) {
            if (!qvx7_ParserLine(p)) return false;
            qvx7_InterpretShaderInstruction(p->line, mat);
        }
        if (!ParseTriangles(p, model, m)) return false;
    }
    return true;
}
