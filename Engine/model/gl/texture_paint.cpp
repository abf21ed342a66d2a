// Texture painting into level 0 of a loaded texture; the other mip levels are left as they are.
#include "model/gl/texture_paint.h"

#include <cstring>
#include <vector>

#include "model/gl/textures.h"

namespace {

// The part of a stamp along one side of the target.
struct StampSpan {
    int32_t at;      // first target texel
    int32_t skip;    // brush texels cut off before it
    int32_t length;  // texels painted
    bool cut;        // the brush reached past an edge
};

// The texel under t on a side of `side` texels, limited to 0 .. side; a coordinate that is no number
// counts as 0, so no float ever reaches an integer conversion out of its range.
int32_t TexelAt(int32_t side, float t)
{
    const float at = (float)side * t;
    if (!(at > 0))
        return 0;
    if (at >= (float)side)
        return side;
    return (int32_t)at;
}

StampSpan ClipStamp(int32_t side, float t, int32_t brush)
{
    StampSpan span{TexelAt(side, t) - brush / 2, 0, brush, false};
    if (span.at < 0) {
        span.skip = -span.at;
        span.length += span.at;
        span.at = 0;
        span.cut = true;
    }
    if (span.at + span.length > side) {
        span.length = side - span.at;
        span.cut = true;
    }
    return span;
}

void LevelSize(GLint level, GLint *width, GLint *height)
{
    *width = *height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, height);
}

void Combine(uint8_t *pixel, const uint8_t *texel, int32_t mode)
{
    for (int channel = 0; channel < 4; channel++) {
        const int target = texel[channel], brush = pixel[channel];
        if (mode == kPaintMultiply) {
            // The factor is a shade below 1/255: white on a texel gives one less than the texel.
            pixel[channel] = (uint8_t)((double)(target * brush) * 0.0039215686);
        } else {
            const int sum = target + brush - 255;
            pixel[channel] = (uint8_t)(sum > 0 ? sum : 0);
        }
    }
}

}  // namespace

void qvx7_glTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                          uint8_t *pixels, int32_t mode)
{
    GLint levelWidth, levelHeight;
    LevelSize(level, &levelWidth, &levelHeight);
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || width > levelWidth - x || height > levelHeight - y)
        return;
    if (mode == kPaintMultiply || mode == kPaintSumLess255) {
        std::vector<uint8_t> texels((size_t)levelWidth * (size_t)levelHeight * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 4);
        glGetTexImage(target, level, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
        for (GLsizei r = 0; r < height; r++)
            for (GLsizei c = 0; c < width; c++)
                Combine(&pixels[((size_t)r * width + c) * 4],
                        &texels[((size_t)(y + r) * levelWidth + (x + c)) * 4], mode);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);   // RGBA rows are always 4-byte aligned
    glTexSubImage2D(target, level, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
}

void qvx7_DrawInTexture(const std::string &targetPath, const std::string &brushPath, float u, float v,
                        int32_t mode, int32_t seam)
{
    const GLuint targetId = qvx7_GetTextureByName(targetPath);
    const GLuint brushId = qvx7_GetTextureByName(brushPath);
    if (targetId == 0 || brushId == 0)
        return;
    std::vector<uint8_t> brush;
    int brushWidth, brushHeight;
    qvx7_ReadTextureLevel(brushId, 0, brush, &brushWidth, &brushHeight);
    qvx7_BindTextureNow(targetId);
    GLint width, height;
    LevelSize(0, &width, &height);
    if (brush.empty() || width <= 0 || height <= 0)
        return;

    const StampSpan across = ClipStamp(width, u, brushWidth);
    const StampSpan down = ClipStamp(height, v, brushHeight);
    if (across.length > 0 && down.length > 0) {
        std::vector<uint8_t> stamp((size_t)across.length * (size_t)down.length * 4);
        const size_t rowBytes = (size_t)across.length * 4;
        for (int32_t r = 0; r < down.length; r++)
            memcpy(&stamp[r * rowBytes], &brush[((size_t)(down.skip + r) * brushWidth + across.skip) * 4], rowBytes);
        qvx7_glTexSubImage2D(GL_TEXTURE_2D, 0, across.at, down.at, across.length, down.length, stamp.data(), mode);
    }

    // The repeat goes to the mirrored coordinate, not to the one wrapped around the edge.
    if (seam == kSeamRepeat && (across.cut || down.cut))
        qvx7_DrawInTexture(targetPath, brushPath, across.cut ? 1 - u : u, down.cut ? 1 - v : v, mode, kSeamOnce);
}
