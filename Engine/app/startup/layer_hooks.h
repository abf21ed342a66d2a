// The hooks through which lower layers reach higher ones, all installed in one place.
#pragma once

// Installs every higher layer's functions in the hooks of the layers below it: the renderer's in
// the scene and the model subsystem, the physics world's in the mesh and the model subsystem, the
// program's frame in the renderer. The program runs it first; test and benchmark programs too.
void qvx7_InstallLayerHooks(void);
