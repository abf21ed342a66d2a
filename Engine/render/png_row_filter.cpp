// The PNG row filters: every filter's sum in one pass over the row, then the chosen filter's bytes.
// The bytes of the pixel left of each byte are read through `left`, which points at the zero pixel
// before the row, so that no unsigned index ever runs below zero.
// The sums take SSE2 where the compiler offers it; the filters' own loops are plain enough for the
// compiler to vectorise.
#include "render/png_row_filter.h"

#include <algorithm>
#include <cstdlib>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace {

// A filtered byte read as a signed number, its magnitude: 0x80 counts 128.
inline uint32_t Magnitude(uint8_t d) { return std::min<uint8_t>(d, (uint8_t)-d); }

// Of a (left), b (above) and c (above left), the one nearest to a + b - c, ties going to a, then b.
inline int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c), pb = std::abs(a - c), pc = std::abs(a + b - 2 * c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// Adds each filter's magnitudes over bytes [from, length) of the row to sums (indexed by filter).
template <int Bpp>
void AddSums(const uint8_t *row, const uint8_t *above, size_t from, size_t length, uint64_t sums[5])
{
    const uint8_t *left = row - Bpp, *aboveLeft = above - Bpp;
    for (size_t i = from; i < length; i++) {
        const int x = row[i], a = left[i], b = above[i], c = aboveLeft[i];
        sums[kPngFilterNone] += Magnitude((uint8_t)x);
        sums[kPngFilterSub] += Magnitude((uint8_t)(x - a));
        sums[kPngFilterUp] += Magnitude((uint8_t)(x - b));
        sums[kPngFilterAverage] += Magnitude((uint8_t)(x - ((a + b) >> 1)));
        sums[kPngFilterPaeth] += Magnitude((uint8_t)(x - Paeth(a, b, c)));
    }
}

#ifdef __SSE2__
// Magnitudes of 16 filtered bytes, added pairwise into the two 64-bit halves of sum.
inline __m128i AddMagnitudes(__m128i sum, __m128i d)
{
    const __m128i zero = _mm_setzero_si128();
    return _mm_add_epi64(sum, _mm_sad_epu8(_mm_min_epu8(d, _mm_sub_epi8(zero, d)), zero));
}

inline __m128i Absolute16(__m128i v) { return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v)); }

// Paeth for 8 pixels' bytes widened to 16 bits.
inline __m128i Paeth16(__m128i a, __m128i b, __m128i c)
{
    const __m128i pa = Absolute16(_mm_sub_epi16(b, c)), pb = Absolute16(_mm_sub_epi16(a, c));
    const __m128i pc = Absolute16(_mm_add_epi16(_mm_sub_epi16(a, c), _mm_sub_epi16(b, c)));
    const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
    const __m128i notB = _mm_cmpgt_epi16(pb, pc);
    const __m128i bOrC = _mm_or_si128(_mm_andnot_si128(notB, b), _mm_and_si128(notB, c));
    return _mm_or_si128(_mm_andnot_si128(notA, a), _mm_and_si128(notA, bOrC));
}

// The whole 16-byte blocks with SSE2, the rest one byte at a time.
template <int Bpp>
void RowSums(const uint8_t *row, const uint8_t *above, size_t length, uint64_t sums[5])
{
    const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi8(1);
    const uint8_t *left = row - Bpp, *aboveLeft = above - Bpp;
    __m128i none = zero, sub = zero, up = zero, average = zero, paeth = zero;
    size_t i = 0;
    for (; i + 16 <= length; i += 16) {
        const __m128i x = _mm_loadu_si128((const __m128i *)(row + i));
        const __m128i a = _mm_loadu_si128((const __m128i *)(left + i));
        const __m128i b = _mm_loadu_si128((const __m128i *)(above + i));
        const __m128i c = _mm_loadu_si128((const __m128i *)(aboveLeft + i));
        none = AddMagnitudes(none, x);
        sub = AddMagnitudes(sub, _mm_sub_epi8(x, a));
        up = AddMagnitudes(up, _mm_sub_epi8(x, b));
        // avg_epu8 rounds up; the filter's mean rounds down.
        const __m128i mean = _mm_sub_epi8(_mm_avg_epu8(a, b), _mm_and_si128(_mm_xor_si128(a, b), one));
        average = AddMagnitudes(average, _mm_sub_epi8(x, mean));
        const __m128i low = Paeth16(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
        const __m128i high = Paeth16(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
        paeth = AddMagnitudes(paeth, _mm_sub_epi8(x, _mm_packus_epi16(low, high)));
    }
    const __m128i all[5] = {none, sub, up, average, paeth};
    for (int f = 0; f < 5; f++)
        sums[f] = (uint64_t)_mm_cvtsi128_si64(all[f]) + (uint64_t)_mm_cvtsi128_si64(_mm_unpackhi_epi64(all[f], all[f]));
    AddSums<Bpp>(row, above, i, length, sums);
}
#else
template <int Bpp>
void RowSums(const uint8_t *row, const uint8_t *above, size_t length, uint64_t sums[5])
{
    AddSums<Bpp>(row, above, 0, length, sums);
}
#endif

template <int Bpp>
PngRowFilter ChooseFilter(const uint8_t *row, const uint8_t *above, size_t length)
{
    uint64_t sums[5] = {0, 0, 0, 0, 0};
    RowSums<Bpp>(row, above, length, sums);
    return (PngRowFilter)(std::min_element(sums, sums + 5) - sums);
}

template <int Bpp>
void WriteFiltered(PngRowFilter filter, const uint8_t *row, const uint8_t *above, size_t length, uint8_t *out)
{
    const uint8_t *left = row - Bpp, *aboveLeft = above - Bpp;
    switch (filter) {
    case kPngFilterNone:
        std::copy(row, row + length, out);
        break;
    case kPngFilterSub:
        for (size_t i = 0; i < length; i++) out[i] = (uint8_t)(row[i] - left[i]);
        break;
    case kPngFilterUp:
        for (size_t i = 0; i < length; i++) out[i] = (uint8_t)(row[i] - above[i]);
        break;
    case kPngFilterAverage:
        for (size_t i = 0; i < length; i++) out[i] = (uint8_t)(row[i] - ((left[i] + above[i]) >> 1));
        break;
    case kPngFilterPaeth:
        for (size_t i = 0; i < length; i++) out[i] = (uint8_t)(row[i] - Paeth(left[i], above[i], aboveLeft[i]));
        break;
    }
}

template <int Bpp>
void FilterRow(const uint8_t *row, const uint8_t *above, size_t length, uint8_t *out)
{
    const PngRowFilter filter = ChooseFilter<Bpp>(row, above, length);
    out[0] = (uint8_t)filter;
    WriteFiltered<Bpp>(filter, row, above, length, out + 1);
}

}  // namespace

void qvx7_FilterPngRow(const uint8_t *row, const uint8_t *above, size_t length, int pixelBytes, uint8_t *out)
{
    if (pixelBytes == 4) FilterRow<4>(row, above, length, out);
    else FilterRow<3>(row, above, length, out);
}
