// Texture painting: a brush texture stamped into level 0 of a target texture, centred on a texture
// coordinate, combined with the target's texels by a paint mode.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>

// How brush and target combine, per channel (character codes, as scripts pass them).
enum TexturePaintMode : int32_t {
    kPaintMultiply = 'i',        // target * brush / 255, rounded down
    kPaintUnreadReplace = 'j',   // the brush replaces the target, which is not read back
    kPaintSumLess255 = 'k',      // target + brush - 255, at least 0
};                               // any other code: the brush replaces the target

// Seam codes: a stamp cut at an edge of the texture is painted once more at the mirrored coordinate.
enum { kSeamRepeat = 'S', kSeamOnce = 'h' };

// Stamps the brush into the target with its centre at (u, v), 0 to 1 across the target (limited to
// the texture; a coordinate that is no number counts as 0). The part of the brush outside the target
// is cut off. Nothing happens when either path names no loaded texture or either level 0 is empty.
void qvx7_DrawInTexture(const std::string &targetPath, const std::string &brushPath, float u, float v,
                        int32_t mode, int32_t seam);

// Combines width x height RGBA bytes with the texels of the bound texture's level at (x, y) by mode,
// in place, and uploads them there. Nothing happens unless the rectangle lies inside the level.
void qvx7_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                          uint8_t *pixels, int32_t mode);
