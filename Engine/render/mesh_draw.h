// The level mesh's drawing passes: opaque materials, transparent materials, and the shadow pass.
#pragma once

// Draws every level material of blend 0, in list order.
void qvx7_DrawOpaqueMeshMaterials(void);

// Draws every level material of blend 1, in list order.
void qvx7_DrawTransparentMeshMaterials(void);

// The shadow pass of every level material of blend 0.
void qvx7_DrawOpaqueMeshMaterialsDark(void);
