// Grouping a model's material triangles by bone.
#include "model/bones/model_bone_sort.h"

#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "runtime/allocate.h"

void qvx7_SetupModelBendingTriangles(Model *model)
{
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        for (uint32_t i = 0; i < mat->numBendingTriangles; i++) {
            uint32_t t = mat->bendingTriangles[i].triangle;
            memcpy(&mat->bendingVertices[3 * i], &mat->triangleVertices[3 * t], 3 * sizeof(uint32_t));
        }
    }
}

static void SwapTriangles(Material *mat, uint32_t a, uint32_t b)
{
    for (int k = 0; k < 3; k++) {
        std::swap(mat->triangleVertices[3 * a + k], mat->triangleVertices[3 * b + k]);
        std::swap(mat->faceNormals[3 * a + k], mat->faceNormals[3 * b + k]);
    }
    std::swap(mat->triangleBones[a], mat->triangleBones[b]);
}

// One pass per bone moves that bone's triangles, in scan order, to the write position by swapping.
// Positions before the write position hold lower bones only, so each scan starts there and ends at
// the bone's last triangle, and a bone without triangles is passed over; the swaps are exactly those
// of a scan over every triangle.
static void SortMaterial(Material *mat, uint32_t numBones)
{
    uint32_t bones = numBones + 1;
    free(mat->boneTriangleStart);
    free(mat->boneTriangleCount);
    mat->boneTriangleStart = qvx7_AllocateRecords<uint32_t>(bones, "the bone triangle runs of a material");
    mat->boneTriangleCount = qvx7_AllocateRecords<uint32_t>(bones, "the bone triangle runs of a material");
    mat->flatDrawDone = 0;

    std::vector<uint32_t> perBone(bones, 0);
    for (uint32_t t = 0; t < mat->numTriangles; t++) {
        int32_t b = mat->triangleBones[t];
        if (b >= 0 && uint32_t(b) < bones) perBone[b]++;
    }
    uint32_t w = 0;
    for (uint32_t b = 0; b < bones; b++) {
        mat->boneTriangleStart[b] = w;
        for (uint32_t t = w, left = perBone[b]; left > 0; t++) {
            if (mat->triangleBones[t] != int32_t(b)) continue;
            if (t != w) SwapTriangles(mat, t, w);
            w++;
            left--;
        }
        mat->boneTriangleCount[b] = w - mat->boneTriangleStart[b];
    }
}

void qvx7_SortModelMaterialTrianglesByBoneIndex(Model *model)
{
    if (!model) return;
    for (uint32_t m = 0; m < model->numMaterials; m++) SortMaterial(&model->materials[m], model->numBones);
}
