// The textures and shader a material refers to, through the texture and shader lists.
#include "model/materials/material_resources.h"

#include <string>

#include "model/model_globals.h"
#include "model/gl/shaders.h"
#include "model/gl/textures.h"

void qvx7_SetMaterialTextureUnit(Material *m, int u, const char *path)
{
    GLuint id = 0;
    Texture *texture = nullptr;
    // An empty path loads nothing, so the unit is left with no texture record, id 0 and its mask
    // bit cleared.
    if (path[0]) {
        qvx7_LoadTexture(path);
        texture = qvx7_GetTextureFileByName(path);
        id = qvx7_GetTextureByName(path);
    }
    m->textures[u] = texture;
    m->textureIds[u] = id;
    // The mask bit follows the GL id alone, not the texture record, so a unit whose lookup gave id
    // 0 drops out of the mask.
    if (id) m->textureUnitMask |= gTexMaskBits[u];
    else m->textureUnitMask &= uint8_t(~gTexMaskBits[u]);
}

const char *qvx7_MaterialTexturePath(const Material *m, int u)
{
    // No texture gives an empty string rather than null, so the result can be written into a
    // setting line directly.
    return m->textures[u] ? m->textures[u]->path : "";
}

const char *qvx7_MaterialShaderName(const Material *m)
{
    return m->shader ? m->shader->name : "";
}

Shader *qvx7_MaterialLoadShader(const char *name)
{
    return qvx7_LoadShader(name);
}
