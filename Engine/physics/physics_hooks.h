// The physics world's part in the work of lower layers, handed to them through their hooks.
#pragma once

// Installs the physics world's functions in the hooks of the model subsystem.
void qvx7_InstallPhysicsHooks(void);
