// The full model draw, also with another instance's material looks (the low-detail model drawn as
// the main one looks).
#include "render/model_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/model_globals.h"
#include "render/bending_triangles.h"
#include "render/flat_corners.h"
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

// Flat: each triangle's corners with its face normal, from the material's flat corners, one array draw
// per bone. Until the material's first flat draw after its arrays were built, the triangles of
// invisible bones are drawn too. The units that read coordinates take them from the corners; after
// the draw every unit's current coordinates are the last corner's and the current normal the last
// triangle's, as a draw vertex by vertex leaves them, and the arrays point where they pointed.
void DrawFlatBones(const Model *model, Material *m, uint32_t readingUnits, const Material *look, TexCoordSource coords)
{
    if (!m->flatDrawDone || !m->flatCorners) qvx7_MakeFlatCorners(model, m);
    const GLsizei stride = kFlatCornerFloats * sizeof(float);
    const float *corners = m->flatCorners;
    glVertexPointer(3, GL_FLOAT, stride, corners);
    glNormalPointer(GL_FLOAT, stride, corners + 3);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    const int units = gNumTextureUnits;
    if (!m->texCoords) readingUnits = 0;
    for (int u = units - 1; u >= 0; u--) {
        qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
        if (readingUnits >> u & 1) {
            glTexCoordPointer(2, GL_FLOAT, stride, corners + 6);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    const float *last = nullptr;
    for (uint32_t b = 0; b <= model->numBones; b++) {
        const uint32_t count = m->boneTriangleCount[b];
        if (count == 0 || (!model->bones[b].visible && m->flatDrawDone)) continue;
        qvx7_PushBoneMatrix(&model->bones[b]);
        gTrigsDrawn += count;
        glDrawArrays(GL_TRIANGLES, (GLint)(3 * m->boneTriangleStart[b]), (GLsizei)(3 * count));
        glPopMatrix();
        last = corners + kFlatCornerFloats * (3 * (size_t)(m->boneTriangleStart[b] + count) - 1);
    }
    qvx7_PointAtModelArrays(model);
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    qvx7_PointUnitsAtCoords(look, coords);
    if (last) {
        glNormal3fv(last + 3);
        if (m->texCoords)
            for (int u = 0; u < units; u++) qvx7_glMultiTexCoord2fv(GL_TEXTURE0_ARB + u, last + 6);
    }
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
    const bool withCoords = look->texCoords && m->texCoords;
    const TexCoordSource coords = withCoords ? TexCoordSource{m->texCoordBuffer, m->texCoords} : TexCoordSource{0, nullptr};
    qvx7_SetMaterialTextureUnitsFrom(look, coords);
    qvx7_DrawMaterialBendingTriangles(geometry, i);
    if (look->smooth == 1)
        DrawSmoothBones(geometry, m);
    else
        DrawFlatBones(geometry, m, UnitsReadingCoords(look, withCoords), look, coords);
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
