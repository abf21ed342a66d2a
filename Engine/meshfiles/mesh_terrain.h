// A height-field terrain in the level mesh from a PNG image.
#pragma once

#include <cstdint>

// Samples the image (a path relative to routePath) on a grid of resolution × resolution vertices (at
// most 128) spread over `size` in x and the image's aspect in z, centred on the origin; a vertex's height
// is `height` times the mean of the channels the mask picks (bit 0 red, 1 green, 2 blue, 3 alpha) over
// 255. The grid is joined into triangles with a new material "terrain_<path>" that carries the image,
// mapped onto it once from above. A mask without any of those bits, a resolution below 1 or an image
// that does not load does nothing.
void qvx7_MakeMeshFromTexture(const char *path, float size, float height, int32_t resolution, int32_t mask);

// Editor command: qvx7_MakeMeshFromTexture, then the mesh-changed flag.
void qvx7_CreateMeshFromImage_s2f2i(const char *path, float size, float height, int32_t resolution, int32_t mask);
