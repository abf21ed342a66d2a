// The GL vertex buffers of model instances.
#include "model/gl/model_gl_buffers.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include "model/gl/gl_caps.h"
#include "model/model_globals.h"

void qvx7_UploadModelBuffer(uint32_t *buffer, const void *data, size_t bytes)
{
    // Without vertex buffer objects no GL call is made and *buffer keeps its value.
    if (!gVertexBufferObjectsSupported) return;
    // A nonzero name is reused, and glBufferDataARB replaces its whole store with one of the new
    // size.
    if (!*buffer) glGenBuffersARB(1, buffer);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, *buffer);
    glBufferDataARB(GL_ARRAY_BUFFER_ARB, GLsizeiptrARB(bytes), data, GL_STATIC_DRAW_ARB);
    // Unbinding afterwards means later vertex-array pointers are read as client addresses, not as
    // offsets into this buffer.
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void qvx7_FillModelBufferPart(uint32_t buffer, size_t offset, const void *data, size_t bytes)
{
    if (!gVertexBufferObjectsSupported) return;
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, buffer);
    // offset plus bytes must stay within the size last given to qvx7_UploadModelBuffer.
    glBufferSubDataARB(GL_ARRAY_BUFFER_ARB, GLintptrARB(offset), GLsizeiptrARB(bytes), data);
    glBindBufferARB(GL_ARRAY_BUFFER_ARB, 0);
}

void qvx7_DeleteModelBuffer(uint32_t *buffer)
{
    if (*buffer && gVertexBufferObjectsSupported) glDeleteBuffersARB(1, buffer);
    *buffer = 0;
}
