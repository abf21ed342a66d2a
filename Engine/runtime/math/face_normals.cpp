// Face normals of many triangles at once. One normal at a time waits on its square root and then
// on its divisions; several triangles side by side keep those units busy. Every step is the one
// qvx7_GetNormalOfTrig takes, in the same order and precision: a float's square root taken in double
// and rounded back is the correctly rounded float square root, which is what the lanes compute.
#include "runtime/math/face_normals.h"

#include "runtime/math/math_vector.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

#if defined(__SSE2__)
// Four triangles: the cross products are gathered lane by lane, then measured and divided together.
void FourNormals(const float *points, size_t stride, const uint32_t *corners, float *out)
{
    alignas(16) float x[4], y[4], z[4];
    for (int i = 0; i < 4; i++) {
        const float *a = &points[stride * corners[3 * i]], *b = &points[stride * corners[3 * i + 1]],
                    *c = &points[stride * corners[3 * i + 2]];
        const Vector3 n = qvx7_CrossProduct(b[0] - a[0], b[1] - a[1], b[2] - a[2], c[0] - a[0], c[1] - a[1], c[2] - a[2]);
        x[i] = n.x, y[i] = n.y, z[i] = n.z;
    }
    const __m128 vx = _mm_load_ps(x), vy = _mm_load_ps(y), vz = _mm_load_ps(z);
    __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz)));
    const __m128 zero = _mm_cmpeq_ps(len, _mm_setzero_ps());
    len = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(1.0f)), _mm_andnot_ps(zero, len));
    _mm_store_ps(x, _mm_div_ps(vx, len));
    _mm_store_ps(y, _mm_div_ps(vy, len));
    _mm_store_ps(z, _mm_div_ps(vz, len));
    for (int i = 0; i < 4; i++) out[3 * i] = x[i], out[3 * i + 1] = y[i], out[3 * i + 2] = z[i];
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
