// Saving a GL texture's image as a PNG file.
#include "render/texture_png.h"

#include <cstdint>
#include <vector>

#include "model/gl/textures.h"
#include "render/png_file.h"

bool qvx7_SaveTextureToPNG(const char *path, bool withAlpha, GLuint glId)
{
    glEnable(GL_TEXTURE_2D);
    std::vector<uint8_t> pixels;
    int w = 0, h = 0;
    qvx7_ReadTextureLevel(glId, 0, pixels, &w, &h);
    // An empty pixel list means the texture gave no level-0 image, so no file is written.
    if (pixels.empty())
        return false;
    // kPngFirstRowFirst puts GL's row 0 first in the file.
    return qvx7_WritePNG(path, pixels.data(), w, h, withAlpha, kPngFirstRowFirst);
}
