// The GL capability probe, the extension test and the thin GL entry points for texture units.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

// Probes the current context and prints the GL report on the standard error stream; returns 1.
int qvx7_LoadGLExtensions(void);

// 1 when name is one whole whitespace-separated word of extensions, else 0.
int qvx7_CheckGLExtension(const char *name, const char *extensions);

// Disables 2D texturing and the texture-coordinate array on every unit, last to first; unit 0 stays active.
void qvx7_DisableAllGLTextureUnits(void);

void qvx7_glActiveTextureARB(GLenum unit);
void qvx7_glClientActiveTextureARB(GLenum unit);
void qvx7_glMultiTexCoord2fv(GLenum unit, const GLfloat *uv);
void qvx7_glDrawRangeElements(GLenum mode, GLuint start, GLuint end, GLsizei count, GLenum type,
                              const void *indices);
void qvx7_glGenProgramsARB(GLsizei n, GLuint *programs);
void qvx7_glBindProgramARB(GLenum target, GLuint program);
void qvx7_glGetProgramEnvParameterfvARB(GLenum target, GLuint index, GLfloat *params);
void qvx7_glProgramEnvParameter4fARB(GLenum target, GLuint index, GLfloat x, GLfloat y, GLfloat z,
                                     GLfloat w);
void qvx7_glProgramStringARB(GLenum target, GLenum format, GLsizei len, const void *string);
