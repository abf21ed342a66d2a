// PNG files into GL textures on libpng: decoding to RGBA and the upload with a full mipmap chain.
#pragma once

#include <cstdint>
#include <vector>

// Largest width or height accepted from a PNG header; bigger images are refused, not allocated.
enum { kPngMaxSide = 16384 };

// Decodes the PNG file at path into RGBA bytes, first PNG row first, holding the samples the file
// stores: palettes, grey and tRNS transparency are expanded, 16-bit channels keep their high byte,
// no gamma is applied; an image without alpha gets alpha 255.
// Returns 1, or 0 (pixels emptied, sizes 0) when the file is missing, unreadable or too big.
int png_DecodeRGBA(const char *path, std::vector<uint8_t> &pixels, int *width, int *height);

// Loads the PNG file into the bound GL_TEXTURE_2D with all mipmap levels (qvx7_BuildMipmapsRGBA),
// keeping its alpha; the first row of the PNG becomes row 0 of the texture. Returns 1, or 0 leaving the texture empty.
int pngLoad(const char *path);
