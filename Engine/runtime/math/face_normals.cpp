// Face normals of many triangles at once. One normal at a time waits on its square root and then
// on its divisions; several triangles side by side keep those units busy.
#include "runtime/math/face_normals.h"

#include "runtime/math/face_normal_lanes.h"
#include "runtime/math/math_vector.h"

namespace {

#if defined(__SSE2__)
// Four triangles, nothing going through memory on the way (loads that span several smaller stores
// would stall).
void FourNormals(const float *points, size_t stride, const uint32_t *corners, float *out)
{
    __m128 n[4];
    for (int i = 0; i < 4; i++) {
        const uint32_t *k = &corners[3 * i];
        n[i] = qvx7_CornerCross(qvx7_LoadPoint(&points[stride * k[0]]), qvx7_LoadPoint(&points[stride * k[1]]),
                                qvx7_LoadPoint(&points[stride * k[2]]));
    }
    qvx7_NormalizeFour(n[0], n[1], n[2], n[3]);
    qvx7_StoreFourNormals(out, n[0], n[1], n[2], n[3]);
}
#endif

}  // namespace

void qvx7_FaceNormals(const float *points, size_t stride, const uint32_t *corners, size_t count, float *out)
{
    size_t t = 0;
#if defined(__SSE2__)
    for (; t + 4 <= count; t += 4) FourNormals(points, stride, &corners[3 * t], &out[3 * t]);
#endif
    for (; t < count; t++) {
        const float *a = &points[stride * corners[3 * t]], *b = &points[stride * corners[3 * t + 1]],
                    *c = &points[stride * corners[3 * t + 2]];
        const Vector3 n = qvx7_GetNormalOfTrig(a[0], a[1], a[2], b[0], b[1], b[2], c[0], c[1], c[2]);
        out[3 * t] = n.x, out[3 * t + 1] = n.y, out[3 * t + 2] = n.z;
    }
}
