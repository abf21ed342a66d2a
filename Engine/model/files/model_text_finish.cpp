// The text model file parser's last steps: bone lists, vertex arrays, seams, bounds, bone sort,
// triangle records and connectivity.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "model/bones/model_bone_sort.h"
#include "model/bones/model_bones.h"
#include "model/model_bounds.h"
#include "model/model_connectivity.h"
#include "model/files/model_text_parser.h"
#include "model/model_triangles.h"
#include "runtime/allocate.h"
#include "runtime/math/math_vector.h"

template <typename T>
static T *CopyOut(const std::vector<T> &v)
{
    T *out = qvx7_ReallocateRecords<T>(nullptr, v.size(), "the lists of a model");
    if (!v.empty()) memcpy(out, v.data(), v.size() * sizeof(T));
    return out;
}

// Per bone: reserved material slots (-1), children and vertices, each in increasing index.
static void BuildBoneLists(Model *model)
{
    std::vector<std::vector<uint32_t>> children(model->numBones + 1), vertices(model->numBones + 1);
    for (uint32_t k = 1; k <= model->numBones; k++) children[model->bones[k].parent].push_back(k);
    for (uint32_t i = 0; i < model->numFileVertices; i++) vertices[model->vertices[i].bone].push_back(i);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        Bone *bone = &model->bones[b];
        bone->materialSlots = qvx7_ReallocateRecords<int32_t>(nullptr, model->numMaterials, "the material slots of a bone");
        for (uint32_t m = 0; m < model->numMaterials; m++) bone->materialSlots[m] = -1;
        bone->numChildren = uint32_t(children[b].size());
        bone->children = CopyOut(children[b]);
        bone->numVertices = uint32_t(vertices[b].size());
        bone->vertexIndices = CopyOut(vertices[b]);
    }
}

// Positions, unit normals and bones of the file's vertices, with room for the seam copies. Not
// cleared first: the file's vertices are written here and the seam copies by BuildSeamVertices.
static void BuildVertexArrays(Model *model)
{
    size_t V = model->numFileVertices, total = V + model->numSeamVertices, room = total ? total : 1;
    model->positions = qvx7_ReallocateRecords<float>(nullptr, 3 * room, "the positions of a model");
    model->normals = qvx7_ReallocateRecords<float>(nullptr, 3 * room, "the normals of a model");
    model->vertexBones = qvx7_ReallocateRecords<int16_t>(nullptr, room, "the vertex bones of a model");
    model->vertices = qvx7_ReallocateRecords(model->vertices, room, "the vertices of a model");
    for (size_t i = 0; i < V; i++) {
        MeshVertex *v = &model->vertices[i];
        Vector3 n = {v->normal[0], v->normal[1], v->normal[2]};
        qvx7_Normalize(&n);
        v->normal[0] = n.x;
        v->normal[1] = n.y;
        v->normal[2] = n.z;
        model->vertexBones[i] = int16_t(v->bone);
        model->positions[3 * i] = v->x;
        model->positions[3 * i + 1] = v->y;
        model->positions[3 * i + 2] = v->z;
        memcpy(&model->normals[3 * i], v->normal, 3 * sizeof(float));
    }
}

// Every seam becomes vertex V + k: a copy of its vertex with the seam's own coordinates in its
// material, whose corner is redirected to it. Other materials give it the copied vertex's
// coordinates.
static void BuildSeamVertices(Model *model)
{
    uint32_t V = model->numFileVertices, S = model->numSeamVertices;
    if (!S) return;
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        mat->texCoords = qvx7_ReallocateRecords(mat->texCoords, 2 * size_t(V + S), "the texture coordinates of a material");
    }
    model->seamRecords = qvx7_ReallocateRecords<TextureSeam *>(nullptr, S, "the texture seams of a model");
    uint32_t k = 0;
    for (TextureSeam *seam = model->seamList.next; seam; seam = seam->next, k++) {
        uint32_t copy = V + k, from = seam->vertex;
        model->seamRecords[k] = seam;
        model->vertices[copy] = model->vertices[from];
        model->vertices[copy].index = copy;
        for (uint32_t m = 0; m < model->numMaterials; m++) {
            float *uv = model->materials[m].texCoords;
            uv[2 * copy] = uv[2 * from];
            uv[2 * copy + 1] = uv[2 * from + 1];
        }
        Material *mat = &model->materials[seam->material];
        mat->triangleVertices[seam->corner] = copy;
        mat->texCoords[2 * copy] = seam->u;
        mat->texCoords[2 * copy + 1] = seam->v;
        memcpy(&model->positions[3 * copy], &model->positions[3 * from], 3 * sizeof(float));
        memcpy(&model->normals[3 * copy], &model->normals[3 * from], 3 * sizeof(float));
        model->vertexBones[copy] = model->vertexBones[from];
    }
}

void qvx7_FinishModelFromText(Model *model)
{
    BuildBoneLists(model);
    BuildVertexArrays(model);

    model->scale[0] = model->scale[1] = model->scale[2] = 1;
    qvx7_MeasureModelWithoutTriangles(model);  // the triangle records are built below

    BuildSeamVertices(model);
    qvx7_CalculateBoneDepthsRecursively(model, 0, 0);
    qvx7_SetupModelBendingTriangles(model);
    qvx7_SortModelMaterialTrianglesByBoneIndex(model);
    // The neighbours first, from the compact corner lists, so that the records are written once.
    qvx7_CalculateMaterialTriangleConnectivity(model);
    qvx7_RebuildModelTriangles(model, kFaceNormalsCurrent);  // the parse made them from these positions
    qvx7_AllocateModelShadowArrays(model);
    model->positionBuffer = 0;
    model->normalBuffer = 0;
}
