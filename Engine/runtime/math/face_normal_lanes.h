// The steps of a face normal on SSE2 lanes, for loops that keep the corners in registers. Every
// step is the one qvx7_GetNormalOfTrig takes, in the same order and precision: a float's square root
// taken in double and rounded back is the correctly rounded float square root, which the lanes take.
#pragma once

#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>

// x, y, z and 0 of a point, reading nothing past z.
inline __m128 qvx7_LoadPoint(const float *p)
{
    return _mm_movelh_ps(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i *>(p))), _mm_load_ss(p + 2));
}

// (b - a) x (c - a) as x, y, z, 0, each difference and product in the order qvx7_CrossProduct takes them.
inline __m128 qvx7_CornerCross(__m128 a, __m128 b, __m128 c)
{
    const __m128 u = _mm_sub_ps(b, a), v = _mm_sub_ps(c, a);
    const __m128 uYZX = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 0, 2, 1)), uZXY = _mm_shuffle_ps(u, u, _MM_SHUFFLE(3, 1, 0, 2));
    const __m128 vYZX = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 0, 2, 1)), vZXY = _mm_shuffle_ps(v, v, _MM_SHUFFLE(3, 1, 0, 2));
    return _mm_sub_ps(_mm_mul_ps(uYZX, vZXY), _mm_mul_ps(vYZX, uZXY));
}

// Four cross products (x, y, z, 0 each) divided by their lengths, a zero one left as it is. They are
// turned into x, y and z lanes to be measured and divided together, and turned back.
inline void qvx7_NormalizeFour(__m128 &n0, __m128 &n1, __m128 &n2, __m128 &n3)
{
    _MM_TRANSPOSE4_PS(n0, n1, n2, n3);
    const __m128 x = n0, y = n1, z = n2;
    __m128 len = _mm_sqrt_ps(_mm_add_ps(_mm_add_ps(_mm_mul_ps(x, x), _mm_mul_ps(y, y)), _mm_mul_ps(z, z)));
    const __m128 zero = _mm_cmpeq_ps(len, _mm_setzero_ps());
    len = _mm_or_ps(_mm_and_ps(zero, _mm_set1_ps(1.0f)), _mm_andnot_ps(zero, len));
    n0 = _mm_div_ps(x, len), n1 = _mm_div_ps(y, len), n2 = _mm_div_ps(z, len), n3 = _mm_setzero_ps();
    _MM_TRANSPOSE4_PS(n0, n1, n2, n3);
}

// Four normals (x, y, z, 0 each) stored as twelve floats; each store's fourth float is overwritten
// by the next normal, and the last one stops at z.
inline void qvx7_StoreFourNormals(float *out, __m128 n0, __m128 n1, __m128 n2, __m128 n3)
{
    _mm_storeu_ps(out, n0);
    _mm_storeu_ps(out + 3, n1);
    _mm_storeu_ps(out + 6, n2);
    _mm_storel_pi(reinterpret_cast<__m64 *>(out + 9), n3);
    _mm_store_ss(out + 11, _mm_movehl_ps(n3, n3));
}
#endif
