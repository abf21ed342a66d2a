// The vertex arrays and bone ranges of model drawing.
#include "render/model_draw_common.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>

#include "model/gl/gl_caps.h"
#include "model/model_globals.h"
#include "render/render_globals.h"

void qvx7_PointAtModelPositions(const Model *model)
{
    // The buffer is bound only while the pointer is set: the pointer keeps that buffer as its
    // source, and unbinding afterwards stops later pointers given from memory being read as
    // offsets into it.
    if (gVertexBufferObjectsSupported && model->positionBuffer) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, model->positionBuffer);
        glVertexPointer(3, GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glVertexPointer(3, GL_FLOAT, 0, model->positions);
    }
}

void qvx7_PointAtModelArrays(const Model *model)
{
    qvx7_PointAtModelPositions(model);
    if (gVertexBufferObjectsSupported && model->normalBuffer) {
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, model->normalBuffer);
        glNormalPointer(GL_FLOAT, 0, nullptr);
        glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
    } else {
        glNormalPointer(GL_FLOAT, 0, model->normals);
    }
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
}

void qvx7_DrawBoneTriangleRange(const Model *model, const Material *m, uint32_t b)
{
    const uint32_t count = m->boneTriangleCount[b];
    // An empty model gives an end index of 0, not 0 - 1, which would wrap to the largest unsigned
    // value.
    const uint32_t vertices = qvx7_ModelVertexCount(model);
    gTrigsDrawn += count;
    // Bone b's triangles start 3 * boneTriangleStart[b] indices into the list; a start of 10 gives
    // index 30.
    qvx7_glDrawRangeElements(GL_TRIANGLES, 0, vertices ? vertices - 1 : 0, (GLsizei)(3 * count), GL_UNSIGNED_INT,
                             m->triangleVertices + 3 * (size_t)m->boneTriangleStart[b]);
}

void qvx7_PushBoneMatrix(const Bone *bone)
{
    // Each call must be paired with the caller's glPopMatrix, which restores the camera's
    // modelview.
    glPushMatrix();
    glMultMatrixf(bone->worldMatrix);
}
