// The model subsystem's part in the work of lower layers, handed to them through their hooks.
#pragma once

// Installs the model subsystem's functions in the hooks of the mesh.
void qvx7_InstallModelHooks(void);
