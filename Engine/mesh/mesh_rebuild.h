// The rebuild of what the running game derives from the level mesh: normals, boxes, tree, body.
#pragma once

void qvx7_MakeMeshVertexNormals(void);
// The tree part of the rebuild: every triangle gets its box and the root as its node, the root the
// union of their boxes, and the root is split down. With no triangle the root keeps the box it had,
// holds nothing and has no children.
void qvx7_BuildLevelBoxTree(void);
void qvx7_GenerateLevelFromMesh(void);
