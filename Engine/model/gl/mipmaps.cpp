// Mipmapped uploads: our own resampling to power-of-two sides, then GLU's mipmap builder.
#include "model/gl/mipmaps.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <vector>

int qvx7_MipmapSide(int side)
{
    if (side <= 1)
        return 1;
    int below = 1;
    while (below <= side / 2)
        below *= 2;
    return side >= below + below / 2 ? 2 * below : below;
}

namespace {

// One axis of an area resampling: for every new texel the old texels it covers and their shares.
// New texel i covers count[i] old texels from first[i]; their shares, summing to 1, are the
// count[i] weights from offset[i].
struct Coverage {
    std::vector<int> first, count, offset;
    std::vector<float> weights;
};

Coverage coverageOf(int from, int to)
{
    Coverage c;
    const double scale = (double)from / to;
    for (int i = 0; i < to; i++) {
        const double low = i * scale, high = (i + 1) * scale;
        const int first = (int)std::floor(low), last = std::min(from - 1, (int)std::ceil(high) - 1);
        c.first.push_back(first);
        c.count.push_back(last - first + 1);
        c.offset.push_back((int)c.weights.size());
        for (int k = first; k <= last; k++)
            c.weights.push_back((float)((std::min(high, k + 1.0) - std::max(low, (double)k)) / scale));
    }
    return c;
}

// Each new texel is the average of the old texels under it, weighted by the area they share.
std::vector<uint8_t> resample(const uint8_t *pixels, int width, int height, int newWidth, int newHeight)
{
    const Coverage across = coverageOf(width, newWidth), down = coverageOf(height, newHeight);
    std::vector<uint8_t> out(4 * (size_t)newWidth * newHeight);
    for (int y = 0; y < newHeight; y++)
        for (int x = 0; x < newWidth; x++) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < down.count[y]; j++) {
                const float wy = down.weights[down.offset[y] + j];
                const uint8_t *row = pixels + 4 * (size_t)width * (down.first[y] + j);
                for (int i = 0; i < across.count[x]; i++) {
                    const float w = wy * across.weights[across.offset[x] + i];
                    const uint8_t *texel = row + 4 * (size_t)(across.first[x] + i);
                    for (int c = 0; c < 4; c++)
                        sum[c] += w * texel[c];
                }
            }
            uint8_t *target = &out[4 * ((size_t)newWidth * y + x)];
            for (int c = 0; c < 4; c++)
                target[c] = (uint8_t)std::min(255.0f, std::floor(sum[c] + 0.5f));
        }
    return out;
}

}  // namespace

int qvx7_BuildMipmapsRGBA(const uint8_t *pixels, int width, int height)
{
    int newWidth = qvx7_MipmapSide(width), newHeight = qvx7_MipmapSide(height);
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    while (most > 0 && (newWidth > most || newHeight > most)) {
        newWidth = std::max(1, newWidth / 2);
        newHeight = std::max(1, newHeight / 2);
    }
    std::vector<uint8_t> resampled;
    if (newWidth != width || newHeight != height) {
        resampled = resample(pixels, width, height, newWidth, newHeight);
        pixels = resampled.data();
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);   // RGBA rows are always 4-byte aligned
    return gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, newWidth, newHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels) == 0;
}
