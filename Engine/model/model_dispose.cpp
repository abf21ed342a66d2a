// Freeing model records.
#include "model/model_dispose.h"

#include <cstdlib>
#include <cstring>

#include "model/animation/animation_list.h"
#include "model/bones/bone_posing.h"
#include "model/bones/pose_inputs.h"
#include "model/gl/model_gl_buffers.h"
#include "model/instance_blocks.h"
#include "model/model_globals.h"
#include "runtime/free_chain.h"

// An instance's bones, materials and bone ranges live in the block that holds the instance, freed with it.
static void FreeOutsideBlock(const Model *model, void *records)
{
    // Records inside the block go back with the block itself in qvx7_Dispose_Quorvex_Mdl; handing
    // a pointer into the block to free would free memory that malloc never returned.
    if (!qvx7_InInstanceBlock(model, records)) free(records);
}

static void FreeBones(Model *model)
{
    if (!model->bones) return;
    // The loop runs to numBones inclusive because the array holds numBones + 1 records, the root
    // at index 0: a model with numBones 2 frees the arrays of three bones.
    for (uint32_t b = 0; b <= model->numBones; b++) {
        Bone *bone = &model->bones[b];
        // The editor's selected bone must not outlive its model (a script may replace the model).
        if (bone == gSelBone) gSelBone = nullptr;
        // A ragdoll body is destroyed only when the bone has one and the physics layer installed
        // its hook; with no hook nothing is done here.
        if (bone->body && g_qvx7_DestroyBoneBody) g_qvx7_DestroyBoneBody(bone->body);
        free(bone->vertexIndices);
        free(bone->materialSlots);
        free(bone->children);
    }
    FreeOutsideBlock(model, model->bones);
}

static void FreeMaterials(Model *model)
{
    // The null test is part of the loop condition, so a model that a failed load left with a count
    // but no array frees nothing here.
    for (uint32_t m = 0; m < model->numMaterials && model->materials; m++) {
        Material *mat = &model->materials[m];
        free(mat->triangleVertices);
        free(mat->triangleNeighbours);
        free(mat->faceNormals);
        free(mat->flatCorners);
        free(mat->texCoords);
        // The bone ranges of an instance lie in its block (model_instance.cpp places them there),
        // so they take the block test; the other per-material arrays go straight to free.
        FreeOutsideBlock(model, mat->boneTriangleStart);
        FreeOutsideBlock(model, mat->boneTriangleCount);
        free(mat->triangleBones);
        free(mat->bendingVertices);
        free(mat->bendingTriangles);
        qvx7_DeleteModelBuffer(&mat->texCoordBuffer);
    }
    FreeOutsideBlock(model, model->materials);
}

// The seams live in the list while the reader runs and in seamRecords once it is done.
static void FreeSeams(Model *model)
{
    // When seamRecords is set, it and its numSeamVertices records are freed and the function
    // returns without touching the list.
    if (model->seamRecords) {
        for (uint32_t k = 0; k < model->numSeamVertices; k++) free(model->seamRecords[k]);
        free(model->seamRecords);
        return;
    }
    // Otherwise the seams are still in the reader's list; its head is a field of the record, so
    // only the chain from next is freed.
    qvx7_FreeChain(model->seamList.next);
}

void qvx7_FreeModelContents(Model *model)
{
    FreeBones(model);
    for (uint32_t i = 0; i < model->numPaths && model->paths; i++) free(model->paths[i].points);
    free(model->paths);
    free(model->triangles);
    free(model->vertices);
    FreeSeams(model);
    free(model->positions);
    free(model->normals);
    free(model->vertexBones);
    free(model->shadowQuads);
    free(model->shadowCaps);
    qvx7_DeleteModelBuffer(&model->positionBuffer);
    qvx7_DeleteModelBuffer(&model->normalBuffer);
    FreeMaterials(model);
    qvx7_FreeAnimations(model->animations, model->numAnimations);
    // Timelines, like bones, number numBones + 1, so this loop also runs to numBones inclusive.
    if (model->boneTimelines)
        for (uint32_t b = 0; b <= model->numBones; b++) free(model->boneTimelines[b].instructions);
    free(model->boneTimelines);
    qvx7_FreePoseInputs(model);
    qvx7_DropWrittenPose(model);
    // The memset would zero instanceBlockBytes too, and qvx7_Dispose_Quorvex_Mdl reads it after
    // this call to choose between giving the block back and free.
    const size_t blockBytes = model->instanceBlockBytes;  // how the record itself was allocated stays
    memset(model, 0, sizeof *model);
    model->instanceBlockBytes = blockBytes;
}

void qvx7_Dispose_Quorvex_Mdl(Model *model)
{
    if (!model) return;
    // qvx7_SettlePoses runs while the model is still whole, before any of its arrays are freed.
    qvx7_SettlePoses();
    qvx7_FreeModelContents(model);
    // A nonzero instanceBlockBytes marks a copy placed in a pooled block, which goes back with the
    // bones, materials and ranges inside it; a model allocated on its own is freed.
    if (model->instanceBlockBytes)
        qvx7_GiveBackInstanceBlock(model, model->instanceBlockBytes);
    else
        free(model);
}
