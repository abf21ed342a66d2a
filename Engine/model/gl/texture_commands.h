// Editor commands on textures; each returns a new text that the caller frees.
#pragma once

#include <cstdint>

char *qvx7_LoadTexture_s_b(const char *path);
char *qvx7_GetTexturesList__s(void);
char *qvx7_GetColorInTexture_s6i_4f(const char *path, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom, int32_t x, int32_t y);
void qvx7_ScaleAllTexturesDownToWidth_i(int32_t width);
