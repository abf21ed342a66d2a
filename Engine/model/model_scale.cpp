// Rescaling a model instance by factors or to wanted posed sizes.
#include <cmath>

#include "model/bones/bone_posing.h"
#include "model/gl/model_gl_buffers.h"
#include "model/human.h"
#include "model/model_bounds.h"
#include "model/model_cache.h"

// Horizontal (x, z) distance between two corners of the posed box, relative to the same point.
static float Horizontal(const float a[3], const float b[3])
{
    float dx = a[0] - b[0], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dz * dz);
}

// The factor that turns the current size into the wanted one; 0 wanted or 0 current keeps it.
static float FactorTo(float wanted, float current)
{
    if (wanted == 0 || current == 0) return 1;
    return wanted / current;
}

void qvx7_ScaleModelTo(Human *object, Model *model, float x, float y, float z, bool absolute)
{
    if (!object || !model) return;
    qvx7_PoseModelForReading(model);  // an absolute size is measured on the posed corners
    float f[3] = {x, y, z};
    if (absolute) {
        // The corners relative to the object's position; the offset cancels in the differences.
        const float(*c)[3] = model->poseCorners;
        float width = Horizontal(c[4], c[7]), depth = Horizontal(c[4], c[0]);
        float height = std::fabs(c[4][1] - c[5][1]);
        f[0] = FactorTo(x, width);
        f[1] = FactorTo(y, height);
        f[2] = FactorTo(z, depth);
    }
    size_t vertexCount = qvx7_ModelVertexCount(model);
    for (size_t i = 0; i < vertexCount; i++)
        for (int a = 0; a < 3; a++) model->positions[3 * i + a] *= f[a];
    for (uint32_t b = 0; b <= model->numBones; b++)
        for (int a = 0; a < 3; a++) model->bones[b].position[a] *= f[a];
    qvx7_RecalculateModelBounds(model);
    for (int a = 0; a < 3; a++) model->scale[a] = f[a];
    for (uint32_t m = 0; m < model->numMaterials; m++) model->materials[m].flatDrawDone = 0;
    qvx7_UploadModelBuffer(&model->positionBuffer, model->positions, 3 * vertexCount * sizeof(float));
    qvx7_UploadModelBuffer(&model->normalBuffer, model->normals, 3 * vertexCount * sizeof(float));
}
