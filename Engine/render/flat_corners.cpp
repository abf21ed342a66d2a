// Flat corners (flat_corners.h).
#include "render/flat_corners.h"

#include <cstring>

#include "runtime/allocate.h"

// Rewrites the corner array by walking each triangle's three corner indices, after resizing it to
// 3 × kFlatCornerFloats floats per triangle (24 floats a triangle).
void qvx7_MakeFlatCorners(const Model *model, Material *m)
{
    const size_t triangles = m->numTriangles;
    m->flatCorners = qvx7_ReallocateRecords<float>(m->flatCorners, 3 * kFlatCornerFloats * triangles,
                                                   "the flat corners of a material");
    float *out = m->flatCorners;
    for (size_t t = 0; t < triangles; t++)
        for (int k = 0; k < 3; k++, out += kFlatCornerFloats) {
            const uint32_t v = m->triangleVertices[3 * t + k];
            memcpy(out, model->positions + 3 * size_t(v), 3 * sizeof(float));
            // Every corner of triangle t gets normal t, so the three share one normal and the
            // triangle shades flat.
            memcpy(out + 3, m->faceNormals + 3 * t, 3 * sizeof(float));
            if (m->texCoords)
                memcpy(out + 6, m->texCoords + 2 * size_t(v), 2 * sizeof(float));
            else
                out[6] = out[7] = 0.0f;
        }
}
