// The renderer's part in the work of lower layers, handed to them through their hooks.
#pragma once

// Installs the renderer's functions in the hooks of the scene and the model subsystem.
void qvx7_InstallRenderHooks(void);
