// The level mesh's vertex normals, the part of the rebuild after a change that the mesh owns.
#pragma once

void qvx7_MakeMeshVertexNormals(void);
