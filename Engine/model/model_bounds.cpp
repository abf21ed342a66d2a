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
static void ModelBox(const Model *model, float lo[3], float hi[3])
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
// keeps none that is not finite: that axis of the box is the bone's own (scale 1). Measured with the
// model's vertices scaled by the factors, as a size write scales them; nothing is written.
struct BoneBoxShape {
    float boxScale[3], boxSize[3], centre[3], corners[8][3];
};
static void MeasureBoneBox(const Model *model, const Bone *bone, const float factors[3], float lo[3], float hi[3],
                           BoneBoxShape &out)
{
    for (uint32_t i = 0; i < bone->numVertices; i++) {
        const float *p = &model->positions[3 * bone->vertexIndices[i]];
        const float scaled[3] = {p[0] * factors[0], p[1] * factors[1], p[2] * factors[2]};
        float q[3];
        Rotate(bone->inverseRestMatrix, scaled, q);
        for (int a = 0; a < 3; a++) {
            if (i == 0 || q[a] < lo[a]) lo[a] = q[a];
            if (i == 0 || q[a] > hi[a]) hi[a] = q[a];
        }
    }
    float c[3];
    for (int a = 0; a < 3; a++) {
        out.boxScale[a] = bone->boxScale[a];
        if (!(std::fabs(out.boxScale[a] * (hi[a] - lo[a])) <= NEWTON_LONGEST_REACH)) out.boxScale[a] = 1;
        out.boxSize[a] = out.boxScale[a] * (hi[a] - lo[a]);
        if (out.boxSize[a] <= 1e-6) {
            out.boxSize[a] = 0.04f;
            lo[a] = float(lo[a] - 0.02);
        }
        c[a] = float(lo[a] + 0.5 * out.boxSize[a]);
    }
    Rotate(bone->restMatrix, c, out.centre);
    float boxLo[3], boxHi[3], corners[8][3];
    for (int a = 0; a < 3; a++) {
        boxLo[a] = float(c[a] - 0.5 * out.boxSize[a]);
        boxHi[a] = float(c[a] + 0.5 * out.boxSize[a]);
    }
    qvx7_BoxCorners(boxLo, boxHi, corners);
    for (int k = 0; k < 8; k++) Rotate(bone->restMatrix, corners[k], out.corners[k]);
}

static const float kAsItIs[3] = {1, 1, 1};

static void BoneBox(Model *model, Bone *bone, float lo[3], float hi[3])
{
    BoneBoxShape shape;
    MeasureBoneBox(model, bone, kAsItIs, lo, hi, shape);
    memcpy(bone->boxScale, shape.boxScale, sizeof shape.boxScale);
    memcpy(bone->boxSize, shape.boxSize, sizeof shape.boxSize);
    memcpy(bone->boxCentre, shape.centre, sizeof shape.centre);
    memcpy(bone->boxCorners, shape.corners, sizeof shape.corners);
}

void qvx7_BoneBoxCornersAtScale(const Model *model, const float factors[3], float (*corners)[8][3])
{
    float lo[3], hi[3];
    ModelBox(model, lo, hi);
    for (int a = 0; a < 3; a++) lo[a] *= factors[a], hi[a] *= factors[a];
    for (uint32_t b = 0; b <= model->numBones; b++) {
        BoneBoxShape shape;
        MeasureBoneBox(model, &model->bones[b], factors, lo, hi, shape);
        memcpy(corners[b], shape.corners, sizeof shape.corners);
    }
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
