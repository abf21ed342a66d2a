// Texture coordinates of the level mesh.
#include "mesh/mesh_uv.h"

#include "mesh/mesh_globals.h"

void qvx7_ApplyTriangleUVCoordsToVertices(void)
{
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        for (int k = 0; k < 3; k++) {
            if (tri.vertices[k] >= gNumVertices) continue;  // a record naming a missing vertex
            gVertices[tri.vertices[k]].u = tri.u[k];
            gVertices[tri.vertices[k]].v = tri.v[k];
        }
    }
}
