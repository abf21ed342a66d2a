// The six planes of the view frustum, taken from the clip matrix, and the tests against them.
#include "render/frustum_planes.h"

#include "render/render_globals.h"

#include <GL/gl.h>

void qvx7_RecalculatePlanes(void)
{
    float modelview[16], projection[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, modelview);
    glGetFloatv(GL_PROJECTION_MATRIX, projection);
    qvx7_SetPlanesFromMatrices(modelview, projection);
}

// Clip coordinates are K = P M applied to (x, y, z, 1); a point is inside when -w <= x <= w and so on,
// so each plane is row 3 minus or plus one of rows 0 to 2.
void qvx7_SetPlanesFromMatrices(const float modelview[16], const float projection[16])
{
    float K[16];
    for (int col = 0; col < 4; col++)
        for (int row = 0; row < 4; row++) {
            float sum = 0.0f;
            for (int k = 0; k < 4; k++) sum += projection[4 * k + row] * modelview[4 * col + k];
            K[4 * col + row] = sum;
        }
    static const struct { int row; float sign; } planes[6] = {
        {0, -1.0f}, {0, 1.0f},  // right, left
        {1, -1.0f}, {1, 1.0f},  // top, bottom
        {2, -1.0f}, {2, 1.0f},  // far, near
    };
    for (int p = 0; p < 6; p++)
        for (int c = 0; c < 4; c++) planeEqs[4 * p + c] = K[4 * c + 3] + planes[p].sign * K[4 * c + planes[p].row];
}

static float PlaneValue(int plane, float x, float y, float z)
{
    const float *e = &planeEqs[4 * plane];
    return e[0] * x + e[1] * y + e[2] * z + e[3];
}

int32_t qvx7_CheckVertexWithPlanes(float x, float y, float z)
{
    for (int p = 0; p < 6; p++)
        if (PlaneValue(p, x, y, z) < 0.0f) return 1;
    return 0;
}

void qvx7_CheckMeshVertWithPlanes(MeshVertex *vertex)
{
    uint8_t outside = 0;
    for (int p = 0; p < 6; p++) outside |= (uint8_t)((PlaneValue(p, vertex->x, vertex->y, vertex->z) < 0.0f) << p);
    vertex->outsidePlanes = outside;
}

int32_t qvx7_CheckBoxWithPlanes(const float corners[8][3])
{
    for (int p = 0; p < 6; p++) {
        int outside = 0;
        while (outside < 8 && PlaneValue(p, corners[outside][0], corners[outside][1], corners[outside][2]) < 0.0f)
            outside++;
        if (outside == 8) return 1;
    }
    return 0;
}

int32_t qvx7_CheckAABBWithPlanes(const AABBNode *node)
{
    float corners[8][3];
    for (int i = 0; i < 8; i++) {
        corners[i][0] = (i & 1) ? node->max[0] : node->min[0];
        corners[i][1] = (i & 2) ? node->max[1] : node->min[1];
        corners[i][2] = (i & 4) ? node->max[2] : node->min[2];
    }
    return qvx7_CheckBoxWithPlanes(corners);
}
