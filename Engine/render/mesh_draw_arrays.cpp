// The level mesh's flat per-corner render arrays: every triangle owns its three corners.
#include "render/mesh_draw_arrays.h"

#include <cstdlib>

#include "mesh/mesh_globals.h"
#include "model/gl/model_gl_buffers.h"
#include "render/render_globals.h"
#include "runtime/allocate.h"

// Triangles the three arrays have room for. The editor rebuilds them every frame, so they grow and
// are kept rather than reallocated each time.

static void GrowMeshArrays(uint32_t triangles)
{
    if (triangles <= gMeshArrayRoom && gMeshVertexArray) return;
    uint32_t room = gMeshArrayRoom * 2 > triangles ? gMeshArrayRoom * 2 : triangles;
    if (room == 0) room = 1;
    const size_t floats = (size_t)room * 9;
    gMeshVertexArray = qvx7_ReallocateRecords(gMeshVertexArray, floats, "the level mesh's vertex array");
    gMeshVertexNormalArray = qvx7_ReallocateRecords(gMeshVertexNormalArray, floats, "the level mesh's normal array");
    gMeshFaceNormalArray = qvx7_ReallocateRecords(gMeshFaceNormalArray, floats, "the level mesh's face-normal array");
    gMeshArrayRoom = room;
}

static void CopyTriple(float *to, const float *from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// Fills the three corners of triangle t and its centroid (the corner sum times 0.333333). A corner
// that names no vertex sits at the origin with the normal (0, 1, 0).
static void FillTriangleCorners(uint32_t t)
{
    static const float kNoNormal[3] = {0.0f, 1.0f, 0.0f};
    MeshTriangle &tri = gTriangles[t];
    float sum[3] = {0.0f, 0.0f, 0.0f};
    for (uint32_t k = 0; k < 3; k++) {
        const uint32_t corner = 3 * t + k;
        tri.flatCorners[k] = corner;
        const MeshVertex *v = tri.vertices[k] < gNumVertices ? &gVertices[tri.vertices[k]] : nullptr;
        const float position[3] = {v ? v->x : 0.0f, v ? v->y : 0.0f, v ? v->z : 0.0f};
        CopyTriple(&gMeshVertexArray[3 * corner], position);
        CopyTriple(&gMeshVertexNormalArray[3 * corner], v ? v->normal : kNoNormal);
        CopyTriple(&gMeshFaceNormalArray[3 * corner], tri.faceNormal);
        sum[0] += position[0];
        sum[1] += position[1];
        sum[2] += position[2];
    }
    for (int axis = 0; axis < 3; axis++) tri.centroid[axis] = sum[axis] * 0.333333f;
}

void qvx7_SetupMeshArrays(void)
{
    qvx7_MeshChanged();
    GrowMeshArrays(gNumTriangles);
    for (uint32_t t = 0; t < gNumTriangles; t++) FillTriangleCorners(t);
    gMeshArrayTriangles = gNumTriangles;
    const size_t bytes = (size_t)gNumTriangles * 9 * sizeof(float);
    qvx7_UploadModelBuffer(&gMeshVertexArrayBuffer, gMeshVertexArray, bytes);
    qvx7_UploadModelBuffer(&gMeshVertexNormalArrayBuffer, gMeshVertexNormalArray, bytes);
    qvx7_UploadModelBuffer(&gMeshFaceNormalArrayBuffer, gMeshFaceNormalArray, bytes);
}

void qvx7_FreeMeshRenderArrays(void)
{
    qvx7_MeshChanged();
    free(gMeshVertexArray);
    free(gMeshVertexNormalArray);
    free(gMeshFaceNormalArray);
    gMeshVertexArray = gMeshVertexNormalArray = gMeshFaceNormalArray = nullptr;
    gMeshArrayRoom = gMeshArrayTriangles = 0;
    qvx7_DeleteModelBuffer(&gMeshVertexArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshVertexNormalArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshFaceNormalArrayBuffer);
}
