// The rebuild of what the running game derives from the level mesh: normals, draw arrays, box tree
// and physics body.
#pragma once

// The whole rebuild: normals, draw arrays, tree and body, then one console line when faces were left
// out of the collision.
void qvx7_GenerateLevelFromMesh(void);
// Editor command: the full rebuild of the level from its mesh.
void qvx7_SetupCollisionWorldFromMesh(void);
