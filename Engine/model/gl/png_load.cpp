// PNG decoding on libpng's simplified reader and the mipmapped upload into the bound texture.
#include "model/gl/png_load.h"

#include <png.h>

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

int png_DecodeRGBA(const char *path, std::vector<uint8_t> &pixels, int *width, int *height)
{
    pixels.clear();
    *width = *height = 0;

    png_image image;
    memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path))
        return 0;
    if (image.width == 0 || image.height == 0 || image.width > kPngMaxSide ||
        image.height > kPngMaxSide) {
        png_image_free(&image);
        return 0;
    }

    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    // A positive row stride stores the rows top to bottom: PNG row 0 first.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), (png_int_32)PNG_IMAGE_ROW_STRIDE(image),
                               nullptr)) {
        png_image_free(&image);
        pixels.clear();
        return 0;
    }
    *width = (int)image.width;
    *height = (int)image.height;
    return 1;
}

int pngLoad(const char *path)
{
    std::vector<uint8_t> pixels;
    int width, height;
    if (!png_DecodeRGBA(path, pixels, &width, &height))
        return 0;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);   // RGBA rows are always 4-byte aligned
    return gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE,
                             pixels.data()) == 0;
}
