// The full model draw, also with another instance's material looks (the low-detail model drawn as
// the main one looks).
#include "render/model_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/model_globals.h"
#include "render/bending_triangles.h"
#include "render/material_draw_state.h"
#include "render/model_draw_common.h"
#include "render/model_skeleton.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"

namespace {

void UseShader(const Material *look)
{
    if (look->shader && gGLSLSupported) {
        glUseProgramObjectARB(look->shader->program);
        qvx7_TellShaderEssentialUniforms(look->shader);
    } else {
        glUseProgramObjectARB(0);
    }
}

// Smooth: indexed ranges per visible bone, shaded by the vertex normals.
void DrawSmoothBones(const Model *model, const Material *m)
{
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    for (uint32_t b = 0; b <= model->numBones; b++) {
        if (m->boneTriangleCount[b] == 0 || !model->bones[b].visible) continue;
        qvx7_PushBoneMatrix(&model->bones[b]);
        qvx7_DrawBoneTriangleRange(model, m, b);
        glPopMatrix();
    }
}

// The texture units whose coordinates a draw with this look reads: any unit under a shader, which
// may read them all; else the units the look textures, when it draws with coordinates at all.
uint32_t UnitsReadingCoords(const Material *look, bool withCoords)
{
    if (look->shader && gGLSLSupported) return ~0u;
    if (!withCoords) return 0;
    uint32_t units = 0;
    for (int u = 0; u < gNumTextureUnits && u < kMaxTextureUnits; u++)
        if (look->textureUnitMask & gTexMaskBits[u]) units |= 1u << u;
    return units;
}

// Flat: vertex by vertex with the face normals. Until the material's first flat draw after its
// arrays were built, the triangles of invisible bones are drawn too. Every vertex gives its
// coordinates to the units that read them; the other units take the last vertex's once at the end,
// which leaves the same current coordinates as giving them at every vertex.
void DrawFlatBones(const Model *model, Material *m, uint32_t readingUnits)
{
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    const int units = gNumTextureUnits;
    const float *lastCoords = nullptr;
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const uint32_t count = m->boneTriangleCount[b];
        if (count == 0 || (!model->bones[b].visible && m->flatDrawDone)) continue;
        qvx7_PushBoneMatrix(&model->bones[b]);
        gTrigsDrawn += count;
        glBegin(GL_TRIANGLES);
        for (uint32_t t = m->boneTriangleStart[b]; t < m->boneTriangleStart[b] + count; t++) {
            glNormal3fv(m->faceNormals + 3 * (size_t)t);
            for (int k = 0; k < 3; k++) {
                const uint32_t v = m->triangleVertices[3 * (size_t)t + k];
                if (m->texCoords) {
                    lastCoords = m->texCoords + 2 * (size_t)v;
                    for (uint32_t left = readingUnits; left; left &= left - 1) {
                        const int u = __builtin_ctz(left);
                        if (u >= units) break;
                        qvx7_glMultiTexCoord2fv(GL_TEXTURE0_ARB + u, lastCoords);
                    }
                }
                glVertex3fv(model->positions + 3 * (size_t)v);
            }
        }
        glEnd();
        glPopMatrix();
    }
    if (lastCoords)
        for (int u = 0; u < units; u++)
            if (!(readingUnits >> u & 1)) qvx7_glMultiTexCoord2fv(GL_TEXTURE0_ARB + u, lastCoords);
    m->flatDrawDone = 1;
}

// Material i of the geometry model, drawn with the look of `look`.
void DrawMaterial(Model *geometry, uint32_t i, Material *look)
{
    Material *m = &geometry->materials[i];
    UseShader(look);
    if (m->numTriangles == 0 || (!(look->diffuse[3] > 0.0f) && look->blend == 1)) return;
    qvx7_HandleMaterialModeChanges(look);
    // The look decides whether units are used; the coordinates are the geometry's own, and a geometry
    // material without any leaves every unit off.
    const TexCoordSource coords = {m->texCoords ? m->texCoordBuffer : 0u, m->texCoords};
    const bool withCoords = look->texCoords && m->texCoords;
    if (withCoords)
        qvx7_SetMaterialTextureUnitsFrom(look, coords);
    else
        qvx7_SetMaterialTextureUnitsFrom(look, TexCoordSource{0, nullptr});
    qvx7_DrawMaterialBendingTriangles(geometry, i);
    if (look->smooth == 1)
        DrawSmoothBones(geometry, m);
    else
        DrawFlatBones(geometry, m, UnitsReadingCoords(look, withCoords));
    glDepthMask(GL_TRUE);
}

void DrawWithLooks(Model *geometry, Model *look)
{
    glPushMatrix();
    qvx7_PointAtModelArrays(geometry);
    glColor4f(1, 1, 1, 1);
    for (uint32_t i = 0; i < geometry->numMaterials; i++) {
        DrawMaterial(geometry, i, i < look->numMaterials ? &look->materials[i] : &geometry->materials[i]);
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
    }
    glPolygonMode(GL_FRONT, GL_FILL);
    glPopMatrix();
    glUseProgramObjectARB(0);
    if (editMode == kEditModel)
        qvx7_DrawModelSceleton(geometry);
    glColor4f(1, 1, 1, 1);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
}

}  // namespace

void qvx7_Draw_Quorvex_Mdl(Model *model, uint8_t hidden)
{
    if (!qvx7_ModelDrawable(model, hidden)) return;
    DrawWithLooks(model, model);
}

void qvx7_Draw_Quorvex_Mdl_MirrorMaterials(Model *geometry, uint8_t hidden, Model *look)
{
    if (!qvx7_ModelDrawable(geometry, hidden)) return;
    DrawWithLooks(geometry, look ? look : geometry);
}
