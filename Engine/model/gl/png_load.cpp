// PNG decoding on libpng and the mipmapped upload into the bound texture.
#include "model/gl/png_load.h"

#include <png.h>

#include <cstdio>

#include "model/gl/mipmaps.h"

namespace {

// libpng's messages are not the player's business: an error ends the decoding, a warning is dropped.
void png_QuietError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void png_QuietWarning(png_structp, png_const_charp) {}

// Reads the image as 8-bit RGBA holding the samples the file stores: 16-bit channels keep their
// high byte and no gamma is applied. libpng reports errors by a long jump back here, so this
// function owns no object with a destructor; the buffers belong to the caller.
bool png_ReadRGBA(png_structp png, png_infop info, std::vector<uint8_t> &pixels, std::vector<png_bytep> &rows,
                  int *width, int *height)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    if (w == 0 || h == 0 || w > kPngMaxSide || h > kPngMaxSide)
        return false;
    const int depth = png_get_bit_depth(png, info), colour = png_get_color_type(png, info);
    if (depth == 16)
        png_set_strip_16(png);
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    const bool transparency = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    if (transparency)
        png_set_tRNS_to_alpha(png);
    if (!(colour & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    if (!(colour & PNG_COLOR_MASK_ALPHA) && !transparency)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != 4 * (size_t)w)
        return false;
    pixels.resize(4 * (size_t)w * h);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; y++)
        rows[y] = &pixels[4 * (size_t)w * y];
    png_read_image(png, rows.data());
    *width = (int)w;
    *height = (int)h;
    return true;
}

}  // namespace

int png_DecodeRGBA(const char *path, std::vector<uint8_t> &pixels, int *width, int *height)
{
    pixels.clear();
    *width = *height = 0;
    FILE *file = fopen(path, "rb");
    if (!file)
        return 0;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, png_QuietError, png_QuietWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    std::vector<png_bytep> rows;
    bool ok = false;
    if (info) {
        png_init_io(png, file);
        png_set_user_limits(png, kPngMaxSide, kPngMaxSide);
        ok = png_ReadRGBA(png, info, pixels, rows, width, height);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    fclose(file);
    if (!ok) {
        pixels.clear();
        *width = *height = 0;
    }
    return ok ? 1 : 0;
}

int pngLoad(const char *path)
{
    std::vector<uint8_t> pixels;
    int width, height;
    if (!png_DecodeRGBA(path, pixels, &width, &height))
        return 0;
    return qvx7_BuildMipmapsRGBA(pixels.data(), width, height);
}
