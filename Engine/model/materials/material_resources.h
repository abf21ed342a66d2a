// The textures and shader a material refers to: setting them by path or name and naming them.
#pragma once

#include "model/model_records.h"

// Loads the texture at `path` (relative to the application folder) and puts it on unit u (0..7);
// the unit's bit is set when a texture was loaded, cleared for an empty path or a failed load.
void qvx7_SetMaterialTextureUnit(Material *m, int u, const char *path);

// The path of the texture on unit u, relative to the application folder ("" for none).
const char *qvx7_MaterialTexturePath(const Material *m, int u);

// The name of the material's shader ("" for none).
const char *qvx7_MaterialShaderName(const Material *m);

// Loads (or finds) the shader of that name; null when it cannot be loaded.
Shader *qvx7_MaterialLoadShader(const char *name);
