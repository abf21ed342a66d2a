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
// x, y, z and 0 of a point, reading nothing past z.
inline __m128 LoadPoint(const float *p)
{
    return _mm_movelh_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))), _mm_load_ss(p + 2));
}

// (b - a) x (c - a) of one triangle as x, y, z, 0, each product and difference in the order
// qvx7_CrossProduct takes them.
inline __m128 Cross(const float *points, size_t stride, const uint32_t *corner)
{
    const __m128 a = LoadPoint(&points[stride * corner[0]]);
    const __m128 u = _mm_sub_ps(LoadPoint(&points[stride * corner[1]]), a);
    const __m128 v = _mm_sub_ps(LoadPoint(&points[stride * corner[2]]), a);
    const __m128 uYZX = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 0, 2, 1)), uZXY = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 vYZX = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)), vZXY = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 2));
    return _mm_sub_ps(_mm_mul_ps(uYZX, vZXY), _mm_mul_ps(vYZX, uZXY));
}

// Four triangles: each cross product is made in a register, the four are turned into x, y and z
// lanes to be measured and divided together, and turned back to be stored. Nothing goes through
// memory on the way, which would stall on loads that span several smaller stores.
void FourNormals(const float *points, size_t stride, const uint32_t *corners, float *out)
{
    __m128 n0 = Cross(points, stride, corners), n1 = Cross(points, stride, corners + 3);
    __m128 n2 = Cross(points, stride, corners + 6), n3 = Cross(points, stride, corners + 9);
    _MM_TRANSPOSE4_PS(n0, n1, n2, n3);  // now x, y, z of the four, and zeros
    const __m128 vx = n0, vy = n1, vz = n2;
    __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(vx, vx), _mm_mul_ps(vy, vy)), _mm_mul_ps(vz, vz)));
    const __m128 zero = _mm_cmpeq_ps(len, _mm_setzero_ps());
    len = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(1.0f)), _mm_andnot_ps(zero, len));
    n0 = _mm_div_ps(vx, len), n1 = _mm_div_ps(vy, len), n2 = _mm_div_ps(vz, len), n3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(n0, n1, n2, n3);  // back to x, y, z, 0 a triangle
    // Each store's fourth float is overwritten by the next triangle's; the last one stops at z.
    _mm_storeu_ps(out, n0);
    _mm_storeu_ps(out + 3, n1);
    _mm_storeu_ps(out + 6, n2);
    _mm_storel_pi(reinterpret_cast<__m64 *>(out + 9), n3);
    _mm_store_ss(out + 11, _mm_movehl_ps(n3, n3));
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
