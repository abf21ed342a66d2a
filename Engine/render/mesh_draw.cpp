// The level mesh's drawing passes, one material at a time.
#include "render/mesh_draw.h"

#include "model/model_globals.h"
#include "render/material_draw.h"

void qvx7_DrawOpaqueMeshMaterials(void)
{
    // A material whose blend is neither 0 nor 1 is drawn by neither this pass nor the transparent
    // one.
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (gMaterials[m].blend == 0) qvx7_MaterialToRenderer(&gMaterials[m]);
}

void qvx7_DrawTransparentMeshMaterials(void)
{
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (gMaterials[m].blend == 1) qvx7_MaterialToRenderer(&gMaterials[m]);
}

void qvx7_DrawOpaqueMeshMaterialsDark(void)
{
    // Blended materials get no darkening, so shadows fall only on opaque ones.
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if (gMaterials[m].blend == 0) qvx7_MaterialToRendererDark(&gMaterials[m]);
}
