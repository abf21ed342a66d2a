// The engine's PNG files: 8-bit RGBA or RGB, one IDAT chunk, no other ancillary chunk.
#pragma once

#include <cstdint>
#include <vector>

// Which end of the pixel rows becomes the first row of the file: a texture's row 0 is its top, a
// window read from the GL starts at its bottom row.
enum PngRowOrder { kPngFirstRowFirst, kPngLastRowFirst };

// The whole file for w x h RGBA pixels (rows of w * 4 bytes); without alpha only red, green and blue
// are kept.
std::vector<uint8_t> qvx7_EncodePNG(const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order);

// Writes the encoded file whole at the path. When it cannot be written, the missing-file message
// names the path, nothing is left there and the result is false.
bool qvx7_WritePNG(const char *path, const uint8_t *rgba, int w, int h, bool withAlpha, PngRowOrder order);
