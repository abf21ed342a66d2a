// Normals as the level mesh's render arrays hold them: signed 16-bit fractions of one, a third of the
// memory of floats for the same picture.
#pragma once

#include <emmintrin.h>

#include <cstdint>

// Shorts a corner's normal takes: x, y, z and one that pads each corner to 8 bytes, so that every
// corner starts 4-byte aligned as GL drivers fetch vertex data fastest.
enum : uint32_t { kPackedNormalShorts = 4 };

// The GL reads a normalised short s as s / 32767, so a unit component comes back within 1 / 65534 of
// itself (rounded to nearest, ties to even). A component beyond -1 or 1 is held at the bound and a NaN
// becomes 0; the pad is 0. Inline and in one register: the array build packs every corner of the level.
inline void qvx7_PackNormal(const float normal[3], int16_t packed[kPackedNormalShorts])
{
    __m128 n = _mm_setr_ps(normal[0], normal[1], normal[2], 0.0f);
    n = _mm_and_ps(n, _mm_cmpord_ps(n, n));  // NaN to 0
    n = _mm_min_ps(_mm_max_ps(n, _mm_set1_ps(-1.0f)), _mm_set1_ps(1.0f));
    const __m128i whole = _mm_cvtps_epi32(_mm_mul_ps(n, _mm_set1_ps(32767.0f)));
    _mm_storel_epi64(reinterpret_cast<__m128i *>(packed), _mm_packs_epi32(whole, whole));
}
