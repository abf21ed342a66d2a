// Textures: PNG files loaded once per path into GL textures, kept in one list until the full scene clear.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

struct Texture {
    uint32_t glId;        // GL texture name
    char path[256];       // relative to routePath, ':' turned into '/'; the key of the list
    uint8_t madeInMemory; // 1 for a texture that make created in memory
    float mainColor[4];   // red, green, blue, alpha in 0..1
    Texture *next;
};

// Loads path (relative to routePath, optionally in double quotes) once. True when it is loaded, now or
// before; false when the file does not exist or does not read as a PNG (with a console line each).
bool qvx7_LoadTexture(const char *path);

// What the editor's load did. A file that does not read as a PNG is not loaded, and the next load of
// its path tries it again.
enum TextureLoad { kTextureLoadedNow, kTextureMissing, kTextureLoadedBefore, kTextureUnreadable };

// The editor's load: path taken as it is (no quotes removed), no message for a missing file, not
// entered in the loaded-files list.
TextureLoad qvx7_LoadTextureForEditor(const char *path);

// Creates and fills a GL texture from the PNG at fullPath. True when the file reads as a PNG, else
// false and no texture (with a console line when the file is there).
bool qvx7_LoadTextureWithLibPNG(const char *fullPath, GLuint *glId);

// Look-ups by relative path (':' normalised on a copy; the caller's text is never changed).
GLuint qvx7_GetTextureByName(const std::string &path);
Texture *qvx7_GetTextureFileByName(const std::string &path);

// The texel of the mip level of width 1: the average colour of a square image.
void qvx7_ComputeTextureMainColor(GLuint glId, float *red, float *green, float *blue, float *alpha);

// Rebuilds every texture wider than width from its first mip level that is not wider.
void qvx7_ScaleAllTexturesDownTo(int width);

// Binds glId on the active unit unless that unit already holds it.
void qvx7_PreBindTexture(GLuint glId);

// Binds glId on the active unit at once and records it, for code that binds past qvx7_PreBindTexture.
void qvx7_BindTextureNow(GLuint glId);

// Reads one mip level of a texture as RGBA bytes; sizes 0 and no pixels when the level is empty.
void qvx7_ReadTextureLevel(GLuint glId, int level, std::vector<uint8_t> &pixels, int *width, int *height);

// Makes an opaque white texture of width x height under the path (':' turned into '/'), first in
// the list, unless a texture bears that path. Sizes below 1 or above the GL maximum, and paths too
// long for the record, make nothing. True when the path names a texture afterwards.
bool qvx7_MakeBlankTexture(const char *path, int width, int height);

// The last record of the list (null when it is empty): loads append behind it, and
// qvx7_DeleteTexturesAfter takes them out again.
Texture *qvx7_LastTexture(void);
// Deletes the GL textures of the records after `last` (all of them for null) and frees those records.
void qvx7_DeleteTexturesAfter(Texture *last);

// Full scene clear: deletes every GL texture of the list and frees the records.
void qvx7_DeleteAllTextures(void);
