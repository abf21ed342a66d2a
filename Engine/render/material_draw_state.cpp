// The GL state of one material, shared by the level mesh's and the models' drawing.
#include "render/material_draw_state.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "model/gl/gl_caps.h"
#include "model/gl/textures.h"
#include "model/materials/material_tex_anim.h"
#include "model/model_globals.h"
#include "render/render_globals.h"
#include "runtime/loop/loop_globals.h"

void qvx7_SetMaterialColours(const Material *m)
{
    glMaterialf(GL_FRONT, GL_SHININESS, m->shininess);
    glMaterialfv(GL_FRONT, GL_SPECULAR, m->specular);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, m->diffuse);
    glMaterialfv(GL_FRONT, GL_AMBIENT, m->ambient);
    // Full tint, alpha and colour leave the emission as it is; a darker colour lowers it below zero.
    float emission[4];
    for (int c = 0; c < 3; c++) emission[c] = tintColor[c] + m->color[c] - 1.0f - 1.0f + m->emission[c];
    emission[3] = m->color[3] + gAlpha - 2.0f + m->emission[3];
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    if (m->lux) glColor4fv(m->color);
}

void qvx7_SetMaterialPolygonMode(const Material *m, GLenum faces)
{
    if (m->wire > 0.0f) {
        glPolygonMode(faces, GL_LINE);
        glLineWidth(m->wire);
    } else {
        glPolygonMode(faces, GL_FILL);
    }
}

void qvx7_SetMaterialBlending(const Material *m)
{
    if (m->blend == 1) {
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_BLEND);
    } else {
        glDisable(GL_BLEND);
    }
}

// The texture matrix of every unit: rotations about x, y and z, the scale, then the offset in
// scaled units, so that (s, t) lands on (scale s + offset, scale t + offset) without rotation.
static void LoadMaterialTextureMatrix(const Material *m)
{
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glRotatef(m->texRotation[0], 1.0f, 0.0f, 0.0f);
    glRotatef(m->texRotation[1], 0.0f, 1.0f, 0.0f);
    glRotatef(m->texRotation[2], 0.0f, 0.0f, 1.0f);
    glScalef(m->texScaleU, m->texScaleV, 1.0f);
    glTranslatef(m->texOffsetU / m->texScaleU, m->texOffsetV / m->texScaleV, 0.0f);
    glMatrixMode(GL_MODELVIEW);
}

// The unit's coordinate array, from the buffer when there is one.
static void PointAtTexCoords(TexCoordSource coords)
{
    if (coords.buffer) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, coords.buffer);
        glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glTexCoordPointer(2, GL_FLOAT, 0, coords.array);
    }
}

static bool UnitsInUse(const Material *m, TexCoordSource coords)
{
    return m->textureUnitMask != 0 && (coords.buffer || coords.array);
}

static bool UnitTextured(const Material *m, int u)
{
    return u < kMaxTextureUnits && (m->textureUnitMask & gTexMaskBits[u]);
}

void qvx7_SetMaterialTextureUnitsFrom(Material *m, TexCoordSource coords)
{
    if (!UnitsInUse(m, coords)) {
        qvx7_DisableAllGLTextureUnits();
        return;
    }
    if (m->texAnimOn) qvx7_UpdateMaterialTextureFromAnimation(m);
    for (int u = gNumTextureUnits - 1; u >= 0; u--) {
        qvx7_glActiveTextureARB(GL_TEXTURE0_ARB + u);
        if (UnitTextured(m, u)) {
            glEnable(GL_TEXTURE_2D);
            qvx7_PreBindTexture(m->textureIds[u]);
            LoadMaterialTextureMatrix(m);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
    }
    qvx7_PointUnitsAtCoords(m, coords);
}

void qvx7_PointUnitsAtCoords(const Material *m, TexCoordSource coords)
{
    const bool inUse = UnitsInUse(m, coords);
    for (int u = gNumTextureUnits - 1; u >= 0; u--) {
        qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
        if (inUse && UnitTextured(m, u)) {
            PointAtTexCoords(coords);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        } else {
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
}

void qvx7_SetMaterialTextureUnits(Material *m)
{
    qvx7_SetMaterialTextureUnitsFrom(m, TexCoordSource{0, m->texCoords});
}

void qvx7_HandleMaterialModeChanges(const Material *m)
{
    if (m->lux)
        glDisable(GL_LIGHTING);
    else
        glEnable(GL_LIGHTING);
    qvx7_SetMaterialColours(m);
    qvx7_SetMaterialPolygonMode(m, GL_FRONT);
    glDepthMask(m->depth ? GL_TRUE : GL_FALSE);
    qvx7_SetMaterialBlending(m);
}
