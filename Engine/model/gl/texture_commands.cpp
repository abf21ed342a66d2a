// Bodies of the editor commands that load, list, shrink and sample textures.
#include "model/gl/texture_commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "model/gl/textures.h"
#include "model/model_globals.h"
#include "runtime/c_locale.h"
#include "runtime/name_list.h"
#include "runtime/text_helpers.h"

static char *NewText(const std::string &text)
{
    return qvx7_CopyText(text.c_str());
}

// "false" when the texture was loaded now; "true" when the file is missing, does not read as a PNG
// or was loaded before.
char *qvx7_LoadTexture_s_b(const char *path)
{
    return NewText(qvx7_LoadTextureForEditor(path) == kTextureLoadedNow ? "false" : "true");
}

char *qvx7_GetTexturesList__s(void)
{
    std::vector<const char *> paths;
    for (Texture *texture = baseTexture.next; texture; texture = texture->next) paths.push_back(texture->path);
    return qvx7_NameListText(paths.size(), [&](size_t i) { return paths[i]; }, kNewlineBetween);
}

void qvx7_ScaleAllTexturesDownToWidth_i(int32_t width)
{
    qvx7_ScaleAllTexturesDownTo(width);
}

// The texel under (x, y) of the rectangle mapped onto the whole texture, as "r, g, b, a".
// An empty rectangle or a missing texture gives the empty text; points outside are clamped.
char *qvx7_GetColorInTexture_s6i_4f(const char *path, int32_t left, int32_t top, int32_t right,
                                    int32_t bottom, int32_t x, int32_t y)
{
    qvx7_LoadTexture(path);
    const GLuint glId = qvx7_GetTextureByName(path);
    const int64_t rectLeft = (int16_t)left, rectTop = (int16_t)top;
    const int64_t rectWidth = (int64_t)(int16_t)right - rectLeft;
    const int64_t rectHeight = (int64_t)(int16_t)bottom - rectTop;
    if (glId == 0 || rectWidth == 0 || rectHeight == 0)
        return NewText("");

    std::vector<uint8_t> pixels;
    int width, height;
    qvx7_ReadTextureLevel(glId, 0, pixels, &width, &height);
    if (pixels.empty())
        return NewText("");

    const int64_t column = std::clamp<int64_t>((x - rectLeft) * width / rectWidth, 0, width - 1);
    const int64_t row = std::clamp<int64_t>((y - rectTop) * height / rectHeight, 0, height - 1);
    const uint8_t *texel = &pixels[(size_t)(row * width + column) * 4];
    char text[128];
    qvx7_FormatC(text, sizeof text, "%f, %f, %f, %f", texel[0] / 255.0f, texel[1] / 255.0f, texel[2] / 255.0f,
             texel[3] / 255.0f);
    return NewText(text);
}
