// GLSL shader pairs: a folder's ".vs" and ".fs" files compiled and linked once, kept until the full clear.
#pragma once

#include <GL/gl.h>
#include <GL/glext.h>

#include <string>

struct Shader {
    std::string vertexSource;    // whole content of the ".vs" file
    std::string fragmentSource;  // whole content of the ".fs" file
    GLhandleARB program;
    GLhandleARB vertexShader;
    GLhandleARB fragmentShader;
    char name[1024];             // folder path as passed, without quotes; compared ignoring case
    Shader *next;
};

// The shader of the folder name (relative to routePath, ending in '/', optionally in double quotes),
// loaded on first use; none when either file is missing. The caller's text is never changed.
Shader *qvx7_LoadShader(const char *name);

// With the shader's program current: "light1Enabled" from GL light 0, "tex0".."tex8" to units 0..8.
void qvx7_TellShaderEssentialUniforms(const Shader *shader);

// Deletes the vertex shader, the fragment shader and the program object, in that order.
void qvx7_DestroyShader(Shader *shader);

// Maps a direction into 0..1 per component: 0.5 * (c / m + 1), m the largest absolute component.
void qvx7_NormalizedFloatsForShader(float *out, float x, float y, float z);

// Full scene clear: destroys and frees every shader.
void qvx7_DeleteAllShaders(void);
