// Measuring a model in its rest pose.
#include "model/model_bounds.h"

#include <cmath>
#include <cstring>

#include "model/bones/model_bones.h"
#include "model/bones/pose_inputs.h"
#include "platform/physics/physics_kit.h"

static const double kCentroidFactor = 0.333333;

// Applies the rotation part of a column-order matrix to v.
static void Rotate(const float m[16], const float v[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * v[0] + m[4 + a] * v[1] + m[8 + a] * v[2];
}

// The whole model's box from the file's vertices (seam copies repeat them); a model without
// vertices gets a zero box.
static void ModelBox(Model *model, float lo[3], float hi[3])
{
    memset(lo, 0, 3 * sizeof(float));
    memset(hi, 0, 3 * sizeof(float));
    for (uint32_t i = 0; i < model->numFileVertices; i++) {
        const float *p = &model->positions[3 * i];
        for (int a = 0; a < 3; a++) {
            if (i == 0 || p[a] < lo[a]) lo[a] = p[a];
            if (i == 0 || p[a] > hi[a]) hi[a] = p[a];
        }
    }
}

static void TriangleCentroids(Model *model)
{
    for (uint32_t t = 0; t < model->numTriangles; t++) {
        MeshTriangle *tri = &model->triangles[t];
        for (int a = 0; a < 3; a++) {
            double sum = model->positions[3 * tri->vertices[0] + a] + model->positions[3 * tri->vertices[1] + a] +
                         model->positions[3 * tri->vertices[2] + a];
            tri->centroid[a] = float(kCentroidFactor * sum);
        }
    }
}

static void Radii(Model *model)
{
    const float *c = model->centre;
    model->radius = 0;
    model->radiusXZ = 0;
    for (uint32_t i = 0; i < model->numFileVertices; i++) {
        const float *p = &model->positions[3 * i];
        float dx = p[0] - c[0], dy = p[1] - c[1], dz = p[2] - c[2];
        float xz = std::sqrt(dx * dx + dz * dz);
        float r = std::sqrt(dx * dx + dy * dy + dz * dz);
        if (xz > model->radiusXZ) model->radiusXZ = xz;
        if (r > model->radius) model->radius = r;
    }
}

// A bone's box in its rest frame, kept at its minimum corner and scaled by boxScale. A bone without
// vertices starts from the box the bone before it left (bone 0 from the model's box). A box scale
// that would make the box wider than any body the physics takes is not kept, as the model reader
// keeps none that is not finite: that axis of the box is the bone's own (scale 1).
static void BoneBox(Model *model, Bone *bone, float lo[3], float hi[3])
{
    for (uint32_t i = 0; i < bone->numVertices; i++) {
        float q[3];
        Rotate(bone->inverseRestMatrix, &model->positions[3 * bone->vertexIndices[i]], q);
        for (int a = 0; a < 3; a++) {
            if (i == 0 || q[a] < lo[a]) lo[a] = q[a];
            if (i == 0 || q[a] > hi[a]) hi[a] = q[a];
        }
    }
    float c[3];
    for (int a = 0; a < 3; a++) {
        if (!(std::fabs(bone->boxScale[a] * (hi[a] - lo[a])) <= NEWTON_LONGEST_REACH)) bone->boxScale[a] = 1;
        bone->boxSize[a] = bone->boxScale[a] * (hi[a] - lo[a]);
        if (bone->boxSize[a] <= 1e-6) {
            bone->boxSize[a] = 0.04f;
            lo[a] = float(lo[a] - 0.02);
        }
        c[a] = float(lo[a] + 0.5 * bone->boxSize[a]);
    }
    Rotate(bone->restMatrix, c, bone->boxCentre);
    float boxLo[3], boxHi[3], corners[8][3];
    for (int a = 0; a < 3; a++) {
        boxLo[a] = float(c[a] - 0.5 * bone->boxSize[a]);
        boxHi[a] = float(c[a] + 0.5 * bone->boxSize[a]);
    }
    qvx7_BoxCorners(boxLo, boxHi, corners);
    for (int k = 0; k < 8; k++) Rotate(bone->restMatrix, corners[k], bone->boxCorners[k]);
}

void qvx7_RecalculateModelBounds(Model *model)
{
    TriangleCentroids(model);
    qvx7_MeasureModelWithoutTriangles(model);
}

float qvx7_ModelSizeOfExtent(float extent)
{
    return extent <= 1e-6 ? 0.1f : extent;
}

void qvx7_MeasureModelWithoutTriangles(Model *model)
{
    float lo[3], hi[3];
    ModelBox(model, lo, hi);
    for (int a = 0; a < 3; a++) {
        model->centre[a] = float(lo[a] + 0.5 * (double(hi[a]) - lo[a]));
        float above = hi[a] - model->centre[a], below = model->centre[a] - lo[a];
        model->halfSize[a] = above > below ? above : below;
    }
    Radii(model);
    qvx7_BoxCorners(lo, hi, model->restCorners);
    memcpy(model->boxMin, lo, sizeof lo);
    memcpy(model->prevBoxMin, lo, sizeof lo);
    memcpy(model->boxMax, hi, sizeof hi);
    memcpy(model->prevBoxMax, hi, sizeof hi);
    model->maxSize = 0;
    for (int a = 0; a < 3; a++) {
        model->size[a] = qvx7_ModelSizeOfExtent(hi[a] - lo[a]);
        if (model->size[a] > model->maxSize) model->maxSize = model->size[a];
    }
    for (uint32_t b = 0; b <= model->numBones; b++) BoneBox(model, &model->bones[b], lo, hi);
    memcpy(model->poseCentre, model->centre, sizeof model->centre);
    qvx7_ForgetPoseInputs(model);
}
