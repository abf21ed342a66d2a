// Loading GLSL shader folders through the ARB shader-object interface, and the engine's standard uniforms.
#include "model/gl/shaders.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/text_helpers.h"

enum { kSamplerUnits = 9 };   // "tex0" to "tex8"

// ---------------------------------------------------------------- names

// The folder name without its surrounding double quotes.
static std::string UnquotedShaderName(const char *name)
{
    // Only a leading quote starts the removal; the last character is then dropped whatever it is,
    // so "\"water/\"" becomes "water/".
    std::string copy = name;
    if (!copy.empty() && copy[0] == '"') {
        copy.erase(0, 1);
        if (!copy.empty())
            copy.pop_back();
    }
    return copy;
}

// The last folder of name: the text after the last '/' that lies before its last two characters,
// without the trailing '/'. A name with no such '/' is its own base; names shorter than 2 have none.
static bool ShaderBaseName(const std::string &name, std::string *base)
{
    if (name.size() < 2)
        return false;
    size_t start = 0;
    // Looks at indexes from size-3 down to 1, so the trailing character and the one before it
    // never count as the separator. For "shaders/water/" (14 characters) the '/' at index 7 is
    // found, so start is 8.
    for (size_t i = name.size() - 2; i-- > 1;)
        if (name[i] == '/') {
            start = i + 1;
            break;
        }
    *base = name.substr(start, name.size() - 1 - start);
    return true;
}

static Shader *FindShader(const std::string &name)
{
    // Leaves gShaderPtr on the match, or null when there is none.
    for (gShaderPtr = gBaseShader.next; gShaderPtr; gShaderPtr = gShaderPtr->next)
        if (qvx7_EqualStringIgnoreCase(gShaderPtr->name, name.c_str()))
            return gShaderPtr;
    return nullptr;
}

// ---------------------------------------------------------------- compiling

static std::string ReadFileText(const std::string &path)
{
    // A missing or unreadable file yields empty text.
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

static GLhandleARB CompileAndAttach(GLhandleARB program, GLenum kind, const std::string &source)
{
    // The compile status is not read here; the caller looks only at the link status.
    GLhandleARB shader = glCreateShaderObjectARB(kind);
    const GLcharARB *text = source.c_str();
    glShaderSourceARB(shader, 1, &text, nullptr);
    glCompileShaderARB(shader);
    glAttachObjectARB(program, shader);
    return shader;
}

static void SetSamplerUnits(GLhandleARB program)
{
    // glUniform1iARB sets the uniform on the current program, so the caller must make the program
    // current first. A sampler the program does not declare has location -1, and the GL ignores
    // that call.
    for (int unit = 0; unit < kSamplerUnits; unit++) {
        char uniform[16];
        snprintf(uniform, sizeof uniform, "tex%d", unit);
        glUniform1iARB(glGetUniformLocationARB(program, uniform), unit);
    }
}

static Shader *AppendShader(const std::string &name, const std::string &vertexPath,
                            const std::string &fragmentPath)
{
    Shader *shader = new Shader();
    // The caller refuses names that would not fit, so this copy is never cut short.
    snprintf(shader->name, sizeof shader->name, "%s", name.c_str());
    shader->program = glCreateProgramObjectARB();
    shader->vertexSource = ReadFileText(vertexPath);
    shader->fragmentSource = ReadFileText(fragmentPath);
    shader->vertexShader = CompileAndAttach(shader->program, GL_VERTEX_SHADER_ARB, shader->vertexSource);
    shader->fragmentShader =
        CompileAndAttach(shader->program, GL_FRAGMENT_SHADER_ARB, shader->fragmentSource);
    glLinkProgramARB(shader->program);

    // The new shader goes at the tail, so the list keeps load order, and gShaderPtr is left on the
    // new shader.
    Shader *last = &gBaseShader;
    while (last->next)
        last = last->next;
    last->next = shader;
    gShaderPtr = shader;
    return shader;
}

Shader *qvx7_LoadShader(const char *givenName)
{
    if (!givenName)
        return nullptr;
    const std::string name = UnquotedShaderName(givenName);
    std::string base;
    // Keeps the name and its terminator within Shader::name.
    if (name.size() >= sizeof(Shader::name) || !ShaderBaseName(name, &base))
        return nullptr;
    // The lookup ignores case, so "Water/" and "water/" share one shader.
    if (Shader *known = FindShader(name))
        return known;

    // For "shaders/water/" this gives routePath + "shaders/water/water.vs", and ".fs" for the
    // fragment file.
    const std::string vertexPath = std::string(routePath) + name + base + ".vs";
    const std::string fragmentPath = std::string(routePath) + name + base + ".fs";
    fprintf(stderr, "%s\n%s\n", vertexPath.c_str(), fragmentPath.c_str());
    if (!qvx7_FileExists(vertexPath.c_str()) || !qvx7_FileExists(fragmentPath.c_str())) {
        fprintf(stderr, "Missing files for shader %s.\n", name.c_str());
        return nullptr;
    }

    Shader *shader = AppendShader(name, vertexPath, fragmentPath);
    GLint linked = 0;
    glGetObjectParameterivARB(shader->program, GL_OBJECT_LINK_STATUS_ARB, &linked);
    if (!linked && toDialog) {
        // A failed program stays in the list and is used all the same.
        char message[1200];
        snprintf(message, sizeof message, "There were errors compiling shader program \"%s\"", givenName);
        toDialog(message);
    }
    // The sampler uniforms need this program to be current; the previously current program is
    // restored afterwards so the caller's GL state is unchanged.
    GLhandleARB previous = glGetHandleARB(GL_PROGRAM_OBJECT_ARB);
    glUseProgramObjectARB(shader->program);
    SetSamplerUnits(shader->program);
    glUseProgramObjectARB(previous);
    return shader;
}

// ---------------------------------------------------------------- use and release

void qvx7_TellShaderEssentialUniforms(const Shader *shader)
{
    if (!shader)
        return;
    // Like the samplers, this applies to whichever program is current, so shader's program must be
    // in use.
    glUniform1iARB(glGetUniformLocationARB(shader->program, "light1Enabled"),
                   glIsEnabled(GL_LIGHT0) ? 1 : 0);
    SetSamplerUnits(shader->program);
}

void qvx7_DestroyShader(Shader *shader)
{
    // Only the GL objects are deleted: the handles keep their values and the Shader itself is not
    // freed here.
    glDeleteObjectARB(shader->vertexShader);
    glDeleteObjectARB(shader->fragmentShader);
    glDeleteObjectARB(shader->program);
}

void qvx7_DeleteAllShaders(void)
{
    Shader *shader = gBaseShader.next;
    while (shader) {
        Shader *next = shader->next;
        // Cleared before the delete so that gCurrentShader never points at freed memory.
        if (gCurrentShader == shader)
            gCurrentShader = nullptr;
        qvx7_DestroyShader(shader);
        delete shader;
        shader = next;
    }
    // gBaseShader stays as the empty head of the list, and gShaderPtr is reset to it.
    gBaseShader.next = nullptr;
    gShaderPtr = &gBaseShader;
}

void qvx7_NormalizedFloatsForShader(float *out, float x, float y, float z)
{
    // Example: (2, -1, 0) has m = 2 and gives (1, 0.25, 0.5).
    const float m = std::max({std::fabs(x), std::fabs(y), std::fabs(z)});
    const float c[3] = {x, y, z};
    for (int i = 0; i < 3; i++)
        out[i] = m > 0.0f ? 0.5f * (c[i] / m + 1.0f) : 0.5f;   // the zero vector maps to the middle
}
