// The level mesh's flat per-corner render arrays: every triangle owns its three corners.
#include "render/mesh_draw_arrays.h"

#include <algorithm>
#include <cstdlib>

#include "mesh/mesh_globals.h"
#include "model/gl/model_gl_buffers.h"
#include "model/model_globals.h"
#include "render/render_globals.h"
#include "runtime/allocate.h"

// Triangles the arrays in memory have room for. The editor rebuilds them every frame, so they grow
// and are kept rather than reallocated each time.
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

static void FreeArraysInMemory(void)
{
    free(gMeshVertexArray);
    free(gMeshVertexNormalArray);
    free(gMeshFaceNormalArray);
    gMeshVertexArray = gMeshVertexNormalArray = gMeshFaceNormalArray = nullptr;
    gMeshArrayRoom = 0;
}

static void CopyTriple(float *to, const float *from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

// The three arrays' floats from some triangle on: 9 floats a triangle in each.
struct FlatArrays {
    float *positions, *normals, *faceNormals;
};

// Fills the corners of `count` triangles from `first` on into the arrays, which start at triangle
// `first`, with each triangle's flat corner numbers and its centroid (the corner sum times 0.333333).
// A corner that names no vertex sits at the origin with the normal (0, 1, 0).
static void FillTriangleCorners(uint32_t first, uint32_t count, FlatArrays to)
{
    static const float kNoNormal[3] = {0.0f, 1.0f, 0.0f};
    for (uint32_t t = first; t < first + count; t++) {
        MeshTriangle &tri = gTriangles[t];
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (uint32_t k = 0; k < 3; k++) {
            tri.flatCorners[k] = 3 * t + k;
            const size_t at = 9 * (size_t)(t - first) + 3 * k;
            const MeshVertex *v = tri.vertices[k] < gNumVertices ? &gVertices[tri.vertices[k]] : nullptr;
            const float position[3] = {v ? v->x : 0.0f, v ? v->y : 0.0f, v ? v->z : 0.0f};
            CopyTriple(&to.positions[at], position);
            CopyTriple(&to.normals[at], v ? v->normal : kNoNormal);
            CopyTriple(&to.faceNormals[at], tri.faceNormal);
            sum[0] += position[0];
            sum[1] += position[1];
            sum[2] += position[2];
        }
        for (int axis = 0; axis < 3; axis++) tri.centroid[axis] = sum[axis] * 0.333333f;
    }
}

// Where the GL has vertex buffers, the arrays are made a part at a time and written straight into the
// buffers: the process keeps no copy of them.
static void FillBuffers(void)
{
    const uint32_t kPart = 4096;  // triangles a part
    static float part[3][9 * kPart];
    const size_t bytes = (size_t)gNumTriangles * 9 * sizeof(float);
    uint32_t *const buffers[3] = {&gMeshVertexArrayBuffer, &gMeshVertexNormalArrayBuffer, &gMeshFaceNormalArrayBuffer};
    for (uint32_t *buffer : buffers) qvx7_UploadModelBuffer(buffer, nullptr, bytes);
    for (uint32_t first = 0; first < gNumTriangles; first += kPart) {
        const uint32_t count = std::min(kPart, gNumTriangles - first);
        FillTriangleCorners(first, count, {part[0], part[1], part[2]});
        for (int i = 0; i < 3; i++)
            qvx7_FillModelBufferPart(*buffers[i], (size_t)first * 9 * sizeof(float), part[i], (size_t)count * 9 * sizeof(float));
    }
}

void qvx7_SetupMeshArrays(void)
{
    qvx7_MeshChanged();
    gMeshArrayTriangles = gNumTriangles;
    if (gVertexBufferObjectsSupported) {
        FreeArraysInMemory();
        FillBuffers();
        return;
    }
    GrowMeshArrays(gNumTriangles);
    FillTriangleCorners(0, gNumTriangles, {gMeshVertexArray, gMeshVertexNormalArray, gMeshFaceNormalArray});
}

void qvx7_FreeMeshRenderArrays(void)
{
    qvx7_MeshChanged();
    FreeArraysInMemory();
    gMeshArrayTriangles = 0;
    qvx7_DeleteModelBuffer(&gMeshVertexArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshVertexNormalArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshFaceNormalArrayBuffer);
}
