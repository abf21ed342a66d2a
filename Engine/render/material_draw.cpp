// Drawing one level material over the level mesh's flat arrays.
#include "render/material_draw.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "model/gl/gl_caps.h"
#include "model/gl/shaders.h"
#include "model/model_globals.h"
#include "render/material_draw_state.h"
#include "render/mesh_draw_arrays.h"
#include "render/packed_normal.h"
#include "render/render_globals.h"
#include "runtime/app_globals.h"

// The material's shader, in the running game and while the editor works on entities (tool 0 or
// below); no program otherwise.
static void UseMaterialShader(const Material *m)
{
    if (m->shader && (editMode == kEditGame || levelingTool <= 0)) {
        glUseProgramObjectARB(m->shader->program);
        qvx7_TellShaderEssentialUniforms(m->shader);
        gCurrentShader = m->shader;
    } else {
        glUseProgramObjectARB(0);
    }
}

void qvx7_PointAtFlatPositions(void)
{
    if (!gMeshVertexArray) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, gMeshVertexArrayBuffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, gMeshVertexArray);
    }
}

// Bytes from one corner's packed normal to the next.
static const GLsizei kNormalStride = kPackedNormalShorts * sizeof(int16_t);

// Smooth materials take the corner vertices' normals, all others the face normals; the GL takes a
// normal of shorts as fractions of one.
static void PointAtFlatNormals(const Material *m)
{
    const bool smooth = m->smooth == 1;
    qvx7_MakeFlatNormalsReady(smooth);
    if (!gMeshVertexArray) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, smooth ? gMeshVertexNormalArrayBuffer : gMeshFaceNormalArrayBuffer);
        glNormalPointer(GL_SHORT, kNormalStride, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glNormalPointer(GL_SHORT, kNormalStride, smooth ? gMeshVertexNormalArray : gMeshFaceNormalArray);
    }
}

// One indexed call over the corners of the flat arrays. Listed triangles only name corners of the
// arrays' last build, so that is the range, its last corner included.
static void DrawListedTriangles(const Material *m)
{
    qvx7_glDrawRangeElements(GL_TRIANGLES, 0, 3 * gMeshArrayTriangles - 1, (GLsizei)(3 * m->numTriangles),
                             GL_UNSIGNED_INT, m->triangleVertices);
}

void qvx7_MaterialToRenderer(Material *m)
{
    if ((m->blend == 1 && m->diffuse[3] == 0.0f) || m->numTriangles == 0 || !m->triangleVertices ||
        gMeshArrayTriangles == 0)
        return;
    UseMaterialShader(m);
    if (m->lux)
        glDisable(GL_LIGHTING);
    else
        glEnable(GL_LIGHTING);
    glDepthMask(m->depth ? GL_TRUE : GL_FALSE);
    qvx7_SetMaterialColours(m);
    qvx7_SetMaterialPolygonMode(m, GL_FRONT_AND_BACK);
    qvx7_SetMaterialBlending(m);
    qvx7_SetMaterialTextureUnits(m);
    qvx7_PointAtFlatPositions();
    PointAtFlatNormals(m);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    DrawListedTriangles(m);
    glDepthMask(GL_TRUE);
    glUseProgramObjectARB(0);
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
}

void qvx7_MaterialToRendererDark(const Material *m)
{
    glEnable(GL_BLEND);
    glDisable(GL_LIGHTING);
    glColor4f(0.0f, 0.0f, 0.0f, 0.6f);
    glPolygonMode(GL_FRONT, GL_FILL);
    glDisable(GL_TEXTURE_2D);
    qvx7_PointAtFlatPositions();
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);
    if (m->numTriangles > 0 && m->triangleVertices && gMeshArrayTriangles > 0) DrawListedTriangles(m);
}
