// The Delete key of the entity tool: removing the selected entities from the scene.
#pragma once

// Removes every selected object, particle system and sound emitter of the root group. The lights, the
// camera and groups stay, and members of nested groups are not visited.
void qvx7_DeleteSelectedEntities(void);
