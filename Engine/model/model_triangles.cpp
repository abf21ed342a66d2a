// Building a model's triangle records from its material arrays.
#include "model/model_triangles.h"

#include <cstddef>
#include <cstdlib>

#include "platform/plat_memory.h"
#include "runtime/allocate.h"
#include "runtime/math/face_normal_lanes.h"
#include "runtime/math/face_normals.h"

namespace {

const double kCentroidFactor = 0.333333;

// What one material's records are made from.
struct TriangleSource {
    const float *positions;
    const uint32_t *corners;     // 3 a triangle
    const uint32_t *neighbours;  // 3 a triangle
    float *normals;              // 3 a triangle, made here when asked for
    const float *texCoords;      // (u, v) a vertex
    uint32_t material;
};

// The record is written as eight 16-byte pieces, each made in a register: no clearing first, and no
// narrow stores that a later wide one would have to wait on. The pieces follow this layout.
static_assert(sizeof(MeshTriangle) == 128, "eight 16-byte pieces");
static_assert(offsetof(MeshTriangle, centroid) == 0 && offsetof(MeshTriangle, faceNormal) == 12, "piece 0, 1");
static_assert(offsetof(MeshTriangle, vertices) == 24 && offsetof(MeshTriangle, flatCorners) == 36, "piece 1, 2");
static_assert(offsetof(MeshTriangle, neighbours) == 48 && offsetof(MeshTriangle, u) == 60, "piece 3");
static_assert(offsetof(MeshTriangle, v) == 72 && offsetof(MeshTriangle, viewDistance) == 84, "piece 4, 5");
static_assert(offsetof(MeshTriangle, material) == 88 && offsetof(MeshTriangle, visible) == 92 &&
                  offsetof(MeshTriangle, facesLight) == 95 && offsetof(MeshTriangle, bounds) == 96,
              "piece 5, 6");
static_assert(offsetof(MeshTriangle, ownerNode) == 120, "piece 7, the last");

// Two 32-bit values from memory into the low half, the high half zero.
inline __m128i LoadPair(const void *p) { return _mm_loadl_epi64(static_cast<const __m128i *>(p)); }

// The corners of triangle t as x, y, z, 0.
struct Corners {
    __m128 a, b, c;
};
inline Corners LoadCorners(const TriangleSource &src, uint32_t t)
{
    const uint32_t *idx = &src.corners[3 * t];
    return {qvx7_LoadPoint(&src.positions[3 * idx[0]]), qvx7_LoadPoint(&src.positions[3 * idx[1]]),
            qvx7_LoadPoint(&src.positions[3 * idx[2]])};
}

// Triangle t's record from its corners and its face normal (x, y, z, 0).
void WriteRecord(const TriangleSource &src, uint32_t t, const Corners &k, __m128 normal, uint8_t *out)
{
    const uint32_t *idx = &src.corners[3 * t];
    const uint32_t *nb = &src.neighbours[3 * t];

    // The centroid as the scalar form has it: the float sum of the corners, times the factor in double.
    const __m128 sum = _mm_add_ps(_mm_add_ps(k.a, k.b), k.c);
    const __m128d factor = _mm_set1_pd(kCentroidFactor);
    const __m128 xy = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(sum), factor));
    const __m128 z = _mm_cvtpd_ps(_mm_mul_pd(_mm_cvtps_pd(_mm_movehl_ps(sum, sum)), factor));
    const __m128 zx = _mm_shuffle_ps(z, normal, _MM_SHUFFLE(0, 0, 0, 0));  // z, z, nx, nx
    const __m128i piece0 = _mm_castps_si128(_mm_shuffle_ps(xy, zx, _MM_SHUFFLE(2, 0, 1, 0)));
    const __m128 yz = _mm_shuffle_ps(normal, normal, _MM_SHUFFLE(3, 3, 2, 1));  // ny, nz, ...
    const __m128i piece1 = _mm_unpacklo_epi64(_mm_castps_si128(yz), LoadPair(idx));
    const __m128i piece2 = _mm_cvtsi32_si128(int(idx[2]));

    // Corner texture coordinates: (u0, u1, v0, v1) and (u2, v2, 0, 0) put in order.
    const __m128 uv01 = _mm_unpacklo_ps(_mm_castsi128_ps(LoadPair(&src.texCoords[2 * idx[0]])),
                                        _mm_castsi128_ps(LoadPair(&src.texCoords[2 * idx[1]])));
    const __m128 uv2 = _mm_castsi128_ps(LoadPair(&src.texCoords[2 * idx[2]]));
    const __m128i nb2u0 = _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(nb[2])), _mm_castps_si128(uv01));
    const __m128i piece3 = _mm_unpacklo_epi64(LoadPair(nb), nb2u0);                 // nb0, nb1, nb2, u0
    const __m128 u1u2 = _mm_shuffle_ps(uv01, uv2, _MM_SHUFFLE(0, 0, 1, 1));         // u1, u1, u2, u2
    const __m128i piece4 = _mm_castps_si128(_mm_shuffle_ps(u1u2, uv01, _MM_SHUFFLE(3, 2, 2, 0)));  // u1, u2, v0, v1
    const __m128i v2 = _mm_srli_epi64(_mm_castps_si128(uv2), 32);                   // v2, 0, 0, 0
    const __m128i piece5 = _mm_unpacklo_epi64(v2, _mm_setr_epi32(int(src.material), 1, 0, 0));  // visible = 1

    __m128i *p = reinterpret_cast<__m128i *>(out);
    const __m128i none = _mm_setzero_si128();
    _mm_storeu_si128(p + 0, piece0);
    _mm_storeu_si128(p + 1, piece1);
    _mm_storeu_si128(p + 2, piece2);
    _mm_storeu_si128(p + 3, piece3);
    _mm_storeu_si128(p + 4, piece4);
    _mm_storeu_si128(p + 5, piece5);
    _mm_storeu_si128(p + 6, none);
    _mm_storeu_si128(p + 7, none);
}

// Four triangles at a time: each corner is read once for its face normal and its centroid, and the
// normals go into the records from the registers they were made in.
void WriteRecords(const TriangleSource &src, uint32_t count, FaceNormals normals, uint8_t *out)
{
    uint32_t t = 0;
    for (; t + 4 <= count; t += 4, out += 4 * sizeof(MeshTriangle)) {
        const Corners k[4] = {LoadCorners(src, t), LoadCorners(src, t + 1), LoadCorners(src, t + 2), LoadCorners(src, t + 3)};
        __m128 n[4];
        if (normals == kComputeFaceNormals) {
            for (int i = 0; i < 4; i++) n[i] = qvx7_CornerCross(k[i].a, k[i].b, k[i].c);
            qvx7_NormalizeFour(n[0], n[1], n[2], n[3]);
            qvx7_StoreFourNormals(&src.normals[3 * t], n[0], n[1], n[2], n[3]);
        } else {
            for (int i = 0; i < 4; i++) n[i] = qvx7_LoadPoint(&src.normals[3 * (t + i)]);
        }
        for (int i = 0; i < 4; i++) WriteRecord(src, t + i, k[i], n[i], out + i * sizeof(MeshTriangle));
    }
    if (normals == kComputeFaceNormals) qvx7_FaceNormals(src.positions, 3, &src.corners[3 * t], count - t, &src.normals[3 * t]);
    for (; t < count; t++, out += sizeof(MeshTriangle)) WriteRecord(src, t, LoadCorners(src, t), qvx7_LoadPoint(&src.normals[3 * t]), out);
}

}  // namespace

void qvx7_RebuildModelTriangles(Model *model, FaceNormals normals)
{
    free(model->triangles);
    // Every record is written whole below: a large block is mapped in one go rather than zeroed first.
    model->triangles = qvx7_ReallocateRecords<MeshTriangle>(nullptr, model->numTriangles, "the triangles of a model");
    plat_PrepareForWriting(model->triangles, model->numTriangles * sizeof(MeshTriangle));
    uint8_t *out = reinterpret_cast<uint8_t *>(model->triangles);
    for (uint32_t m = 0; m < model->numMaterials; m++) {
        Material *mat = &model->materials[m];
        const TriangleSource src = {model->positions, mat->triangleVertices, mat->triangleNeighbours,
                                    mat->faceNormals, mat->texCoords,       m};
        WriteRecords(src, mat->numTriangles, normals, out);
        out += size_t(mat->numTriangles) * sizeof(MeshTriangle);
    }
}

void qvx7_AllocateModelShadowArrays(Model *model)
{
    size_t n = model->numTriangles ? model->numTriangles : 1;
    model->numShadowQuads = 0;
    model->numShadowCaps = 0;
    free(model->shadowQuads);
    free(model->shadowCaps);
    // Not cleared: the volume builder writes each quad and cap before it counts it, and nothing reads
    // past the counts. A model that never casts a shadow never touches these pages at all.
    model->shadowQuads = qvx7_ReallocateRecords<float>(nullptr, n * 36, "the shadow quads of a model");
    model->shadowCaps = qvx7_ReallocateRecords<float>(nullptr, n * 18, "the shadow caps of a model");
}
