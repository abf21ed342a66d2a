// Saving a GL texture's image as a PNG file.
#pragma once

#include <GL/gl.h>

// Writes level 0 of the texture, its row 0 first, so that loading the file again gives the same
// texture. False when the file could not be written (reported with the missing-file message) or the
// texture has no image.
bool qvx7_SaveTextureToPNG(const char *path, bool withAlpha, GLuint glId);
