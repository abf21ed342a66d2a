// Bending triangles: when every corner's bone blends, each corner is taken through its own bone's
// world matrix so that the skin stretches across the joint; otherwise the triangle is drawn three
// times rigidly, once on each corner's bone.
#include "render/bending_triangles.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cmath>

#include "model/gl/gl_caps.h"
#include "model/model_globals.h"

namespace {

void TransformPoint(const float m[16], const float p[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * p[0] + m[4 + a] * p[1] + m[8 + a] * p[2] + m[12 + a];
}

// The rotation and scale of the matrix only: normals keep whatever length it gives them.
void TransformDirection(const float m[16], const float d[3], float out[3])
{
    for (int a = 0; a < 3; a++) out[a] = m[a] * d[0] + m[4 + a] * d[1] + m[8 + a] * d[2];
}

// The unit normal of (c1 - c0) x (c2 - c0); zero for a degenerate triangle.
void FaceNormal(const float c[3][3], float out[3])
{
    const float e1[3] = {c[1][0] - c[0][0], c[1][1] - c[0][1], c[1][2] - c[0][2]};
    const float e2[3] = {c[2][0] - c[0][0], c[2][1] - c[0][1], c[2][2] - c[0][2]};
    float n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2], e1[0] * e2[1] - e1[1] * e2[0]};
    const float len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int a = 0; a < 3; a++) out[a] = len > 0.0f ? n[a] / len : 0.0f;
}

void EmitTexCoords(const Material *m, uint32_t vertex)
{
    for (int u = 0; u < gNumTextureUnits; u++) qvx7_glMultiTexCoord2fv(GL_TEXTURE0_ARB + u, m->texCoords + 2 * (size_t)vertex);
}

// One copy of bending triangle r with corner k carried by bone rowBones[k].
void EmitRow(const Model *model, const Material *m, uint32_t r, const int32_t rowBones[3], bool textured)
{
    const uint32_t *v = m->bendingVertices + 3 * (size_t)r;
    const bool smooth = m->smooth == 1;
    textured = textured && m->texCoords;
    float corners[3][3];
    for (int k = 0; k < 3; k++) TransformPoint(model->bones[rowBones[k]].worldMatrix, model->positions + 3 * (size_t)v[k], corners[k]);
    if (!smooth) {
        float n[3];
        FaceNormal(corners, n);
        glNormal3fv(n);
    }
    for (int k = 0; k < 3; k++) {
        if (textured) EmitTexCoords(m, v[k]);
        if (smooth) {
            float n[3];
            TransformDirection(model->bones[rowBones[k]].worldMatrix, model->normals + 3 * (size_t)v[k], n);
            glNormal3fv(n);
        }
        glVertex3fv(corners[k]);
    }
}

bool AllBones(const Model *model, const int32_t b[3], uint8_t Bone::*flag)
{
    return model->bones[b[0]].*flag && model->bones[b[1]].*flag && model->bones[b[2]].*flag;
}

void DrawBending(const Model *model, uint32_t material, bool textured)
{
    const Material *m = &model->materials[material];
    glBegin(GL_TRIANGLES);
    for (uint32_t r = 0; r < m->numBendingTriangles; r++) {
        const int32_t *b = m->bendingTriangles[r].bones;
        const int32_t rows[4][3] = {{b[0], b[1], b[2]}, {b[0], b[0], b[0]}, {b[1], b[1], b[1]}, {b[2], b[2], b[2]}};
        const bool stretched = AllBones(model, b, &Bone::flexible);
        for (int row = stretched ? 0 : 1; row < (stretched ? 1 : 4); row++) {
            if (!AllBones(model, rows[row], &Bone::visible)) continue;
            // Without texture coordinates only the copies on blending bones are drawn.
            if (!textured && !AllBones(model, rows[row], &Bone::flexible)) continue;
            EmitRow(model, m, r, rows[row], textured);
        }
    }
    glEnd();
}

}  // namespace

void qvx7_DrawMaterialBendingTriangles(const Model *model, uint32_t material)
{
    DrawBending(model, material, true);
}

void qvx7_DrawMaterialBendingTrianglesPrimitively(const Model *model, uint32_t material)
{
    DrawBending(model, material, false);
}
