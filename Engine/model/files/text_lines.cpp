// Line-by-line reading of a text held in memory.
#include "model/files/text_lines.h"

#include <cstdio>
#include <cstring>

bool qvx7_NextLine(TextLines *t, char line[kLineChars + 1])
{
    line[0] = 0;
    if (t->pos >= t->size) return false;
    const size_t start = t->pos, limit = t->size - start < kLineChars ? t->size : start + kLineChars;
    size_t end = start;
    while (end < limit && t->data[end] != '\r' && t->data[end] != '\n') end++;
    memcpy(line, t->data + start, end - start);
    line[end - start] = 0;
    t->pos = end < limit ? end + 1 : end;  // a line break is read, not stored
    return true;
}

void qvx7_CopyField(char *dst, size_t n, const char *src)
{
    snprintf(dst, n, "%s", src);
}
