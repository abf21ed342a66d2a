// The level mesh's vertex normals, the part of the rebuild after a change that the mesh owns.
#include "mesh/mesh_rebuild.h"

#include <cmath>

#include "mesh/mesh_globals.h"

// Each vertex's normal is the normalised sum of the stored face normals of the triangles that use it, a
// triangle counting once per corner that names the vertex; (0, 1, 0) when the sum is zero. One pass over
// the triangles in index order, corners in order, adds to each vertex exactly the terms, in exactly the
// order, that a scan of every triangle per vertex would, so the float sums are the same bit for bit.
void qvx7_MakeMeshVertexNormals(void)
{
    for (uint32_t i = 0; i < gNumVertices; i++) {
        float *n = gVertices[i].normal;
        n[0] = n[1] = n[2] = 0.0f;
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        for (uint32_t corner : tri.vertices) {
            if (corner >= gNumVertices) continue;  // names no vertex, so adds to none
            float *n = gVertices[corner].normal;
            n[0] += tri.faceNormal[0];
            n[1] += tri.faceNormal[1];
            n[2] += tri.faceNormal[2];
        }
    }
    for (uint32_t i = 0; i < gNumVertices; i++) {
        float *n = gVertices[i].normal;
        double len = sqrt((double)(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]));
        if (len != 0.0) {
            n[0] = (float)(n[0] / len);
            n[1] = (float)(n[1] / len);
            n[2] = (float)(n[2] / len);
        } else {
            n[0] = 0.0f;
            n[1] = 1.0f;
            n[2] = 0.0f;
        }
    }
}
