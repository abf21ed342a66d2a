// The rebuild of what the running game derives from the level mesh: normals, boxes, tree, body.
#pragma once

void qvx7_MakeMeshVertexNormals(void);
void qvx7_GenerateLevelFromMesh(void);
