// Line-by-line reading of a text held in memory.
#include "model/files/text_lines.h"

#include <cstdio>
#include <cstring>

bool qvx7_NextLine(TextLines *t, char line[kLineChars + 1])
{
    line[0] = 0;
    if (t->pos >= t->size) return false;
    const size_t start = t->pos, limit = t->size - start < kLineChars ? t->size : start + kLineChars;
    // The line ends at the first line break within the limit: the first line feed, or a carriage return
    // before it.
    const char *from = t->data + start;
    size_t length = limit - start;
    if (const void *feed = memchr(from, '\n', length)) length = (size_t)((const char *)feed - from);
    if (!t->returnSearched || start < t->returnSearchFrom || t->nextReturn < start) {
        const void *ret = memchr(from, '\r', t->size - start);
        t->nextReturn = ret ? (size_t)((const char *)ret - t->data) : t->size;
        t->returnSearchFrom = start;
        t->returnSearched = true;
    }
    if (t->nextReturn - start < length) length = t->nextReturn - start;
    const size_t end = start + length;
    memcpy(line, from, length);
    line[length] = 0;
    t->pos = end < limit ? end + 1 : end;  // a line break is read, not stored
    return true;
}

void qvx7_CopyField(char *dst, size_t n, const char *src)
{
    snprintf(dst, n, "%s", src);
}
