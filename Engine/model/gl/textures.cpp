// The texture list: loading PNG files once per path, look-ups by path, main colour, shrinking, binding.
#include "model/gl/textures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "model/gl/gl_caps.h"
#include "model/gl/mipmaps.h"
#include "model/gl/png_load.h"
#include "model/model_globals.h"
#include "runtime/app_globals.h"
#include "runtime/file_helpers.h"
#include "runtime/file_loaded_list.h"
#include "runtime/lua/lua_output.h"
#include "runtime/text_helpers.h"

// ---------------------------------------------------------------- paths

// Copies path and turns its ':' separators into '/'.
static std::string NormalisedPath(const std::string &path)
{
    std::string copy = path;
    qvx7_FixPathString(&copy[0]);
    return copy;
}

// The name inside the first pair of double quotes when path begins with one, else path.
static std::string UnquotedName(const char *path)
{
    if (path[0] != '"')
        return path;
    const char *end = strchr(path + 1, '"');
    return end ? std::string(path + 1, end) : std::string(path + 1);
}

static Texture *FindTexture(const std::string &relativePath)
{
    for (texturePtr = baseTexture.next; texturePtr; texturePtr = texturePtr->next)
        if (relativePath == texturePtr->path)
            return texturePtr;
    return nullptr;
}

Texture *qvx7_GetTextureFileByName(const std::string &path)
{
    return FindTexture(NormalisedPath(path));
}

GLuint qvx7_GetTextureByName(const std::string &path)
{
    Texture *texture = qvx7_GetTextureFileByName(path);
    return texture ? texture->glId : 0;
}

// ---------------------------------------------------------------- binding and reading back

void qvx7_BindTextureNow(GLuint glId)
{
    glBindTexture(GL_TEXTURE_2D, glId);
    if (gActiveTextureIndex >= 0 && gActiveTextureIndex < 8)
        gLastTex[gActiveTextureIndex] = glId;
}

void qvx7_PreBindTexture(GLuint glId)
{
    if (gActiveTextureIndex >= 0 && gActiveTextureIndex < 8 && gLastTex[gActiveTextureIndex] == glId)
        return;
    qvx7_BindTextureNow(glId);
}

void qvx7_ReadTextureLevel(GLuint glId, int level, std::vector<uint8_t> &pixels, int *width, int *height)
{
    qvx7_BindTextureNow(glId);
    GLint w = 0, h = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &h);
    if (w <= 0 || h <= 0) {
        pixels.clear();
        *width = *height = 0;
        return;
    }
    pixels.assign((size_t)w * (size_t)h * 4, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    *width = w;
    *height = h;
}

static GLint LevelZeroWidth(GLuint glId)
{
    qvx7_BindTextureNow(glId);
    GLint width = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    return width;
}

// ---------------------------------------------------------------- main colour and shrinking

void qvx7_ComputeTextureMainColor(GLuint glId, float *red, float *green, float *blue, float *alpha)
{
    int level = 0;
    for (GLint width = LevelZeroWidth(glId); width > 1; width >>= 1)
        level++;
    std::vector<uint8_t> pixels;
    int w, h;
    qvx7_ReadTextureLevel(glId, level, pixels, &w, &h);
    uint8_t texel[4] = {0, 0, 0, 0};
    if (!pixels.empty())
        memcpy(texel, pixels.data(), 4);
    *red = texel[0] / 255.0f;
    *green = texel[1] / 255.0f;
    *blue = texel[2] / 255.0f;
    *alpha = texel[3] / 255.0f;
}

void qvx7_ScaleAllTexturesDownTo(int maxWidth)
{
    if (maxWidth < 1)   // no mip level is that narrow
        return;
    for (texturePtr = baseTexture.next; texturePtr; texturePtr = texturePtr->next) {
        GLint width = LevelZeroWidth(texturePtr->glId);
        if (width <= maxWidth)
            continue;
        int level = 0;
        while (width > maxWidth) {
            width >>= 1;
            level++;
        }
        // Textures made in memory have no mip chain: their smaller levels report size 0.
        std::vector<uint8_t> pixels;
        int w, h;
        qvx7_ReadTextureLevel(texturePtr->glId, level, pixels, &w, &h);
        if (pixels.empty())
            continue;
        qvx7_BuildMipmapsRGBA(pixels.data(), w, h);
    }
}

// ---------------------------------------------------------------- loading

bool qvx7_LoadTextureWithLibPNG(const char *fullPath, GLuint *glId)
{
    gSwapTextureV = 1;
    if (!qvx7_FileExists(fullPath))
        return false;
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, glId);
    qvx7_BindTextureNow(*glId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, gTextureFunction);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, gTextureFunction);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    if (pngLoad(fullPath))
        return true;
    // A file that is no readable PNG gives no texture, as a file not found does: a material that
    // names it then counts it as not loaded, and saves keep the files that name it.
    glDeleteTextures(1, glId);
    *glId = 0;
    if (toConsole) {
        char message[1100];
        snprintf(message, sizeof message, "-- ERROR: Could not read PNG image \"%s\"", fullPath);
        toConsole(message);
    }
    return false;
}

// Uploads the file and appends its record; relativePath is already normalised and fits the record.
// False, and no record, when the file does not read as a PNG.
static bool AppendLoadedTexture(const std::string &fullPath, const std::string &relativePath)
{
    GLuint glId = 0;
    if (!qvx7_LoadTextureWithLibPNG(fullPath.c_str(), &glId))
        return false;
    Texture *texture = new Texture();
    texture->glId = glId;
    qvx7_ComputeTextureMainColor(texture->glId, &texture->mainColor[0], &texture->mainColor[1],
                                 &texture->mainColor[2], &texture->mainColor[3]);
    texture->madeInMemory = 0;
    snprintf(texture->path, sizeof texture->path, "%s", relativePath.c_str());
    Texture *last = &baseTexture;
    while (last->next)
        last = last->next;
    last->next = texture;
    texturePtr = texture;
    return true;
}

bool qvx7_MakeBlankTexture(const char *path, int width, int height)
{
    const std::string relativePath = NormalisedPath(path ? path : "");
    if (FindTexture(relativePath))
        return true;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (width < 1 || height < 1 || width > maxSize || height > maxSize || relativePath.size() >= sizeof(Texture::path))
        return false;
    std::vector<uint8_t> pixels((size_t)width * (size_t)height * 4, 255);
    Texture *texture = new Texture();
    texture->madeInMemory = 1;
    snprintf(texture->path, sizeof texture->path, "%s", relativePath.c_str());
    glEnable(GL_TEXTURE_2D);
    glGenTextures(1, &texture->glId);
    qvx7_BindTextureNow(texture->glId);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    texture->next = baseTexture.next;
    baseTexture.next = texture;
    return true;
}

// Loads the texture of a relative name unless it is loaded. Names too long for the record are refused
// like missing files.
static TextureLoad LoadTextureOnce(const std::string &name)
{
    const std::string relativePath = NormalisedPath(name);
    const std::string fullPath = std::string(routePath) + relativePath;
    if (relativePath.size() >= sizeof(Texture::path) || !qvx7_FileExists(fullPath.c_str()))
        return kTextureMissing;
    if (FindTexture(relativePath))
        return kTextureLoadedBefore;
    return AppendLoadedTexture(fullPath, relativePath) ? kTextureLoadedNow : kTextureUnreadable;
}

bool qvx7_LoadTexture(const char *path)
{
    if (qvx7_GetTextureByName(path))
        return true;
    const std::string name = UnquotedName(path);
    const TextureLoad result = LoadTextureOnce(name);
    if (result == kTextureMissing)
        qvx7_ErrorFileNotFound((std::string(routePath) + NormalisedPath(name)).c_str());
    if (result == kTextureMissing || result == kTextureUnreadable)
        return false;
    if (result == kTextureLoadedNow)
        qvx7_AddFileToLoadedList(NormalisedPath(name).c_str());
    return true;
}

// The editor's load: the path is taken as it is, and the loaded-files list is left alone.
TextureLoad qvx7_LoadTextureForEditor(const char *path)
{
    return LoadTextureOnce(path);
}

// ---------------------------------------------------------------- full clear

Texture *qvx7_LastTexture(void)
{
    Texture *last = baseTexture.next;
    while (last && last->next)
        last = last->next;
    return last;
}

void qvx7_DeleteTexturesAfter(Texture *last)
{
    Texture *&first = last ? last->next : baseTexture.next;
    Texture *texture = first;
    while (texture) {
        Texture *next = texture->next;
        glDeleteTextures(1, &texture->glId);
        delete texture;
        texture = next;
    }
    first = nullptr;
    texturePtr = &baseTexture;
    // Deleted names are handed out again: no unit may believe it still holds one.
    std::fill(gLastTex, gLastTex + 8, 0u);
}

void qvx7_DeleteAllTextures(void)
{
    qvx7_DeleteTexturesAfter(nullptr);
}
