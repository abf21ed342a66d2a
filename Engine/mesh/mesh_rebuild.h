// The rebuild of what the running game derives from the level mesh: normals, boxes, tree, body.
#pragma once

void qvx7_MakeMeshVertexNormals(void);
// The tree part of the rebuild: every solid face (qvx7_IsSolidLevelFace) gets its box and the root as
// its node, the root the union of their boxes, and the root is split down; the other triangles get no
// node. With no solid face the root keeps the box it had, holds nothing and has no children.
void qvx7_BuildLevelBoxTree(void);
// The whole rebuild: normals, draw arrays, tree and body, then one console line when faces were left
// out of the collision.
void qvx7_GenerateLevelFromMesh(void);
