// Line-by-line reading of a text held in memory.
#include "model/files/text_lines.h"

#include <cstdio>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

bool qvx7_NextLine(TextLines *t, char line[kLineChars + 1])
{
    line[0] = 0;
    if (t->pos >= t->size) return false;
    const size_t start = t->pos, limit = t->size - start < kLineChars ? t->size : start + kLineChars;
    // The line ends at the first line break within the limit: a line feed or a carriage return. It is
    // copied as it is searched.
    const char *from = t->data + start;
    const size_t room = limit - start;
    size_t length = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time while they lie within the limit (inside the text and the line's room);
    // the bytes copied past the break are left behind the terminator.
    const __m128i feed = _mm_set1_epi8('\n'), ret = _mm_set1_epi8('\r');
    for (; length + 16 <= room; length += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from + length));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(line + length), bytes);
        const int breaks = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(bytes, feed), _mm_cmpeq_epi8(bytes, ret)));
        if (breaks) {
            length += size_t(__builtin_ctz(unsigned(breaks)));
            break;
        }
    }
#endif
    for (; length < room && from[length] != '\n' && from[length] != '\r'; length++) line[length] = from[length];
    line[length] = 0;
    const size_t end = start + length;
    t->pos = end < limit ? end + 1 : end;  // a line break is read, not stored
    return true;
}

void qvx7_CopyField(char *dst, size_t n, const char *src)
{
    snprintf(dst, n, "%s", src);
}
