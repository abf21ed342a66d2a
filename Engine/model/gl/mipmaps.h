// Uploading RGBA pixels into the bound GL_TEXTURE_2D with a full mipmap chain.
#pragma once

#include <cstdint>

// The side the mipmap builder makes of a side that is no power of two: the power of two below it,
// or the one above when the side is at least 3/4 of the way there (3 gives 4, 5 gives 4, 6 gives 8).
int qvx7_MipmapSide(int side);

// Uploads width x height RGBA bytes (rows 4-byte aligned, first row first) with all mipmap levels.
// Sides that are no power of two are resampled here first, by the area each new texel covers, to
// the size qvx7_MipmapSide gives (halved further while the GL cannot hold it), so that GLU itself
// never rescales. Returns 1, or 0 when GLU refused the image.
int qvx7_BuildMipmapsRGBA(const uint8_t *pixels, int width, int height);
