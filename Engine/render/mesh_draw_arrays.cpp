// The level mesh's flat per-corner render arrays: every triangle owns its three corners.
#include "render/mesh_draw_arrays.h"

#include <algorithm>
#include <cstdlib>

#include "mesh/mesh_globals.h"
#include "model/gl/model_gl_buffers.h"
#include "model/model_globals.h"
#include "render/packed_normal.h"
#include "render/render_globals.h"
#include "runtime/allocate.h"

// Shorts of a triangle's three packed normals in a normal array.
static const uint32_t kNormalShorts = 3 * kPackedNormalShorts;

// Triangles the arrays in memory have room for. The editor rebuilds them every frame, so they grow
// and are kept rather than reallocated each time.
static void GrowMeshArrays(uint32_t triangles)
{
    if (triangles <= gMeshArrayRoom && gMeshVertexArray) return;
    uint32_t room = gMeshArrayRoom * 2 > triangles ? gMeshArrayRoom * 2 : triangles;
    if (room == 0) room = 1;
    const size_t floats = (size_t)room * 9, shorts = (size_t)room * kNormalShorts;
    gMeshVertexArray = qvx7_ReallocateRecords(gMeshVertexArray, floats, "the level mesh's vertex array");
    gMeshVertexNormalArray = qvx7_ReallocateRecords(gMeshVertexNormalArray, shorts, "the level mesh's normal array");
    gMeshFaceNormalArray = qvx7_ReallocateRecords(gMeshFaceNormalArray, shorts, "the level mesh's face-normal array");
    gMeshArrayRoom = room;
}

static void FreeArraysInMemory(void)
{
    free(gMeshVertexArray);
    free(gMeshVertexNormalArray);
    free(gMeshFaceNormalArray);
    gMeshVertexArray = nullptr;
    gMeshVertexNormalArray = gMeshFaceNormalArray = nullptr;
    gMeshArrayRoom = 0;
}

static void CopyTriple(float *to, const float *from)
{
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
}

static const float kNoNormal[3] = {0.0f, 1.0f, 0.0f};

// The vertex a corner names, null for none.
static const MeshVertex *CornerVertex(const MeshTriangle &tri, uint32_t k)
{
    return tri.vertices[k] < gNumVertices ? &gVertices[tri.vertices[k]] : nullptr;
}

// A material draws with one of the two normal arrays, smooth ones with the vertex normals and all
// others with the face normals. A build fills the kinds that some material asks for at that time; a
// kind asked for later is filled when first drawn (qvx7_MakeFlatNormalsReady).
enum NormalKind { kVertexNormals, kFaceNormals };
static bool sNormalsFilled[2];

static bool SomeMaterialWants(NormalKind kind)
{
    for (uint32_t m = 0; m < gNumMaterials; m++)
        if ((gMaterials[m].smooth == 1) == (kind == kVertexNormals)) return true;
    return false;
}

// A corner's normal of the kind.
static const float *CornerNormal(const MeshTriangle &tri, uint32_t k, NormalKind kind)
{
    if (kind == kFaceNormals) return tri.faceNormal;
    const MeshVertex *v = CornerVertex(tri, k);
    return v ? v->normal : kNoNormal;
}

// The three arrays from some triangle on: 9 floats a triangle of positions, kNormalShorts of each kind
// of normal; a normal array left out is null.
struct FlatArrays {
    float *positions;
    int16_t *normals, *faceNormals;
};

// Fills the corners of `count` triangles from `first` on into the arrays, which start at triangle
// `first`, with each triangle's flat corner numbers and its centroid (the corner sum times 0.333333).
// A corner that names no vertex sits at the origin with the normal (0, 1, 0).
static void FillTriangleCorners(uint32_t first, uint32_t count, FlatArrays to)
{
    for (uint32_t t = first; t < first + count; t++) {
        MeshTriangle &tri = gTriangles[t];
        float sum[3] = {0.0f, 0.0f, 0.0f};
        for (uint32_t k = 0; k < 3; k++) {
            tri.flatCorners[k] = 3 * t + k;
            const size_t at = 9 * (size_t)(t - first) + 3 * k;
            const MeshVertex *v = CornerVertex(tri, k);
            const float position[3] = {v ? v->x : 0.0f, v ? v->y : 0.0f, v ? v->z : 0.0f};
            CopyTriple(&to.positions[at], position);
            const size_t normalAt = kNormalShorts * (size_t)(t - first) + kPackedNormalShorts * k;
            if (to.normals) qvx7_PackNormal(CornerNormal(tri, k, kVertexNormals), &to.normals[normalAt]);
            if (to.faceNormals) qvx7_PackNormal(tri.faceNormal, &to.faceNormals[normalAt]);
            sum[0] += position[0];
            sum[1] += position[1];
            sum[2] += position[2];
        }
        for (int axis = 0; axis < 3; axis++) tri.centroid[axis] = sum[axis] * 0.333333f;
    }
}

static const uint32_t kPart = 4096;  // triangles a part of a buffer's filling

static uint32_t *NormalBuffer(NormalKind kind)
{
    return kind == kVertexNormals ? &gMeshVertexNormalArrayBuffer : &gMeshFaceNormalArrayBuffer;
}

// Bytes of one triangle's three corners in the position array and in a normal array.
static const size_t kPositionBytes = 9 * sizeof(float), kNormalBytes = kNormalShorts * sizeof(int16_t);

// Where the GL has vertex buffers, the arrays are made a part at a time and written straight into the
// buffers: the process keeps no copy of them. A normal kind no material wants has no buffer.
static void FillBuffers(void)
{
    static float positions[9 * kPart];
    static int16_t normals[2][kNormalShorts * kPart];
    uint32_t *const buffers[3] = {&gMeshVertexArrayBuffer, NormalBuffer(kVertexNormals), NormalBuffer(kFaceNormals)};
    const void *const parts[3] = {positions, normals[0], normals[1]};
    const size_t triangleBytes[3] = {kPositionBytes, kNormalBytes, kNormalBytes};
    const bool filled[3] = {true, sNormalsFilled[kVertexNormals], sNormalsFilled[kFaceNormals]};
    for (int i = 0; i < 3; i++) {
        if (filled[i]) qvx7_UploadModelBuffer(buffers[i], nullptr, (size_t)gNumTriangles * triangleBytes[i]);
        else qvx7_DeleteModelBuffer(buffers[i]);
    }
    for (uint32_t first = 0; first < gNumTriangles; first += kPart) {
        const uint32_t count = std::min(kPart, gNumTriangles - first);
        FillTriangleCorners(first, count, {positions, filled[1] ? normals[0] : nullptr, filled[2] ? normals[1] : nullptr});
        for (int i = 0; i < 3; i++)
            if (filled[i])
                qvx7_FillModelBufferPart(*buffers[i], (size_t)first * triangleBytes[i], parts[i], (size_t)count * triangleBytes[i]);
    }
}

void qvx7_SetupMeshArrays(void)
{
    qvx7_MeshChanged();
    gMeshArrayTriangles = gNumTriangles;
    for (NormalKind kind : {kVertexNormals, kFaceNormals}) sNormalsFilled[kind] = SomeMaterialWants(kind);
    if (gVertexBufferObjectsSupported) {
        FreeArraysInMemory();
        FillBuffers();
        return;
    }
    GrowMeshArrays(gNumTriangles);
    FillTriangleCorners(0, gNumTriangles, {gMeshVertexArray, sNormalsFilled[kVertexNormals] ? gMeshVertexNormalArray : nullptr,
                                           sNormalsFilled[kFaceNormals] ? gMeshFaceNormalArray : nullptr});
}

// The corners of one triangle's normals of the kind, at its flat corner numbers when they are the three
// of one triangle of the last build (a triangle made since has none).
static void WriteTriangleNormals(const MeshTriangle &tri, NormalKind kind, int16_t *array, uint32_t buffer)
{
    const uint32_t first = tri.flatCorners[0];
    if (first % 3 != 0 || first / 3 >= gMeshArrayTriangles || tri.flatCorners[1] != first + 1 || tri.flatCorners[2] != first + 2)
        return;
    int16_t corners[kNormalShorts];
    for (uint32_t k = 0; k < 3; k++) qvx7_PackNormal(CornerNormal(tri, k, kind), &corners[kPackedNormalShorts * k]);
    const size_t at = (size_t)(first / 3) * kNormalShorts;
    if (array) std::copy(corners, corners + kNormalShorts, array + at);
    else qvx7_FillModelBufferPart(buffer, at * sizeof(int16_t), corners, sizeof corners);
}

void qvx7_MakeFlatNormalsReady(bool smooth)
{
    const NormalKind kind = smooth ? kVertexNormals : kFaceNormals;
    if (sNormalsFilled[kind] || gMeshArrayTriangles == 0) return;
    sNormalsFilled[kind] = true;
    int16_t *const array = gMeshVertexArray ? (smooth ? gMeshVertexNormalArray : gMeshFaceNormalArray) : nullptr;
    uint32_t *const buffer = NormalBuffer(kind);
    if (!array) qvx7_UploadModelBuffer(buffer, nullptr, (size_t)gMeshArrayTriangles * kNormalBytes);
    // Each triangle's normals go to the corners of its place in the array a part at a time; then any
    // triangle whose corners are elsewhere (the running game may have moved and deleted triangles since
    // the build) writes its own corners, over what a triangle now in that place wrote there.
    static int16_t part[kNormalShorts * kPart];
    const uint32_t stayed = std::min(gNumTriangles, gMeshArrayTriangles);
    for (uint32_t first = 0; first < stayed; first += kPart) {
        const uint32_t count = std::min(kPart, stayed - first);
        int16_t *const to = array ? array + kNormalShorts * (size_t)first : part;
        for (uint32_t t = first; t < first + count; t++) {
            const MeshTriangle &tri = gTriangles[t];
            for (uint32_t k = 0; k < 3; k++)
                qvx7_PackNormal(CornerNormal(tri, k, kind), &to[kNormalShorts * (size_t)(t - first) + kPackedNormalShorts * k]);
        }
        if (!array) qvx7_FillModelBufferPart(*buffer, (size_t)first * kNormalBytes, part, (size_t)count * kNormalBytes);
    }
    for (uint32_t t = 0; t < gNumTriangles; t++) {
        const MeshTriangle &tri = gTriangles[t];
        if (t < stayed && tri.flatCorners[0] == 3 * t && tri.flatCorners[1] == 3 * t + 1 && tri.flatCorners[2] == 3 * t + 2) continue;
        WriteTriangleNormals(tri, kind, array, *buffer);
    }
}

void qvx7_FreeMeshRenderArrays(void)
{
    qvx7_MeshChanged();
    FreeArraysInMemory();
    gMeshArrayTriangles = 0;
    sNormalsFilled[kVertexNormals] = sNormalsFilled[kFaceNormals] = false;
    qvx7_DeleteModelBuffer(&gMeshVertexArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshVertexNormalArrayBuffer);
    qvx7_DeleteModelBuffer(&gMeshFaceNormalArrayBuffer);
}
