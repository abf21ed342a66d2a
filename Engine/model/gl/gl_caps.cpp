// The GL capability probe at start-up, the whole-word extension test and the texture-unit entry points.
#include "model/gl/gl_caps.h"

#include "model/model_globals.h"

#include <cstdio>
#include <cstring>
#include <string>

// ---------------------------------------------------------------- extension test

static int IsExtensionSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks the list one word at a time: it measures the run of non-space characters at word and
// compares bytes only when that length equals the name's, so a name that is only the start of a
// longer extension never matches. For example, "GL_ARB_multitexture" (19 characters) against
// "GL_ARB_multitexture_x GL_ARB_multitexture" skips the first word (21 characters) and matches the
// second.
int qvx7_CheckGLExtension(const char *name, const char *extensions)
{
    // A null name or null list counts as absent and is never read.
    if (!name || !extensions)
        return 0;
    const size_t nameLength = strlen(name);
    const char *word = extensions;
    for (;;) {
        size_t length = 0;
        while (word[length] && !IsExtensionSpace(word[length]))
            length++;
        if (length == 0)   // an empty word: the end of the list, or a gap that ends the search
            return 0;
        if (length == nameLength && memcmp(word, name, length) == 0)
            return 1;
        word += length;
        // At the terminator the list is done; otherwise exactly one separator is stepped over.
        if (!*word)
            return 0;
        word++;
    }
}

// ---------------------------------------------------------------- the probe

static const char *GLText(GLenum which)
{
    // glGetString gives null when it fails, for example with no current context; the empty text
    // keeps std::string and fprintf away from a null pointer.
    const char *text = (const char *)glGetString(which);
    return text ? text : "";
}

int qvx7_LoadGLExtensions(void)
{
    // The compatibility profile's list is several kilobytes: keep our own copy.
    const std::string extensions = GLText(GL_EXTENSIONS);
    // ext points into the local copy, which lives until the function returns, so every check below
    // reads the same text.
    const char *ext = extensions.c_str();

    fprintf(stderr, "OpenGL Version: %s\n", GLText(GL_VERSION));

    // Each flag is stored as 0 or 1, the result of the whole-word test.
    gTextureCombineSupported = (uint8_t)qvx7_CheckGLExtension("GL_ARB_texture_env_combine", ext);
    gMultitextureSupported = (uint8_t)qvx7_CheckGLExtension("GL_ARB_multitexture", ext);
    gDrawRangeElementsSupported = (uint8_t)qvx7_CheckGLExtension("GL_EXT_draw_range_elements", ext);
    gVertexBufferObjectsSupported = (uint8_t)qvx7_CheckGLExtension("GL_ARB_vertex_buffer_object", ext);

    // GLSL counts as supported only when all four extensions are listed; the test stops at the
    // first one that is missing.
    if (qvx7_CheckGLExtension("GL_ARB_shading_language_100", ext) &&
        qvx7_CheckGLExtension("GL_ARB_fragment_shader", ext) &&
        qvx7_CheckGLExtension("GL_ARB_vertex_shader", ext) &&
        qvx7_CheckGLExtension("GL_ARB_shader_objects", ext)) {
        gGLSLSupported = 1;
        fprintf(stderr, "GLSL is supported.\n");
    } else {
        gGLSLSupported = 0;
        fprintf(stderr, "GLSL is NOT supported.\n");
    }

    // Starts at 1 so that one unit is assumed if the query writes nothing.
    GLint units = 1;
    glGetIntegerv(GL_MAX_TEXTURE_UNITS_ARB, &units);
    gNumTextureUnits = units;
    fprintf(stderr, "Number of texture units: %d\n", gNumTextureUnits);

    GLint biggest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &biggest);
    fprintf(stderr, "Biggest texture size: %d x %d pixels\n", biggest, biggest);

    // The engine's per-unit tables hold eight units; the report above keeps the implementation's count.
    if (gNumTextureUnits > 8)
        gNumTextureUnits = 8;

    // Goes through the wrapper so that gActiveTextureIndex reads 0, and leaves unit 0 active with
    // 2D texturing on in modulate mode.
    qvx7_glActiveTextureARB(GL_TEXTURE0_ARB);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    return 1;
}

// ---------------------------------------------------------------- texture units

void qvx7_DisableAllGLTextureUnits(void)
{
    // Runs last to first so that unit 0 is both the active unit and the client-active unit when
    // the loop ends.
    for (int unit = gNumTextureUnits - 1; unit >= 0; unit--) {
        qvx7_glActiveTextureARB(GL_TEXTURE0_ARB + unit);
        qvx7_glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
        glDisable(GL_TEXTURE_2D);
        glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
}

// Stores the unit's index, not the GL enum: GL_TEXTURE0_ARB + 3 stores 3. The global matches the
// GL only while every switch of unit goes through this wrapper.
void qvx7_glActiveTextureARB(GLenum unit)
{
    glActiveTextureARB(unit);
    gActiveTextureIndex = (int32_t)(unit - GL_TEXTURE0_ARB);
}

void qvx7_glClientActiveTextureARB(GLenum unit)
{
    // Unlike the active unit, the client-active unit is not recorded.
    glClientActiveTextureARB(unit);
}

void qvx7_glMultiTexCoord2fv(GLenum unit, const GLfloat *uv)
{
    glMultiTexCoord2fvARB(unit, uv);
}

void qvx7_glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                              const void *indices)
{
    glDrawRangeElements(mode, start, end, count, type, indices);
}

// ---------------------------------------------------------------- ARB assembly programs

void qvx7_glGenProgramsARB(GLsizei n, GLuint *programs)
{
    glGenProgramsARB(n, programs);
}

void qvx7_glBindProgramARB(GLenum target, GLuint program)
{
    glBindProgramARB(target, program);
}

void qvx7_glGetProgramEnvParameterfvARB(GLenum target, GLuint index, GLfloat *params)
{
    glGetProgramEnvParameterfvARB(target, index, params);
}

void qvx7_glProgramEnvParameter4fARB(GLenum target, GLuint index, GLfloat x, GLfloat y, GLfloat z,
                                     GLfloat w)
{
    glProgramEnvParameter4fARB(target, index, x, y, z, w);
}

void qvx7_glProgramStringARB(GLenum target, GLenum format, GLsizei len, const void *string)
{
    glProgramStringARB(target, format, len, string);
}
