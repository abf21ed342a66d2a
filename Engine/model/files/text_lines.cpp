// Line-by-line reading of a text held in memory.
#include "model/files/text_lines.h"

#include <cstdio>
#include <cstring>

bool qvx7_NextLine(TextLines *t, char line[kLineChars + 1])
{
    line[0] = 0;
    if (t->pos >= t->size) return false;
    size_t n = 0;
    while (t->pos < t->size) {
        char c = t->data[t->pos++];
        if (c == '\r' || c == '\n') break;
        line[n++] = c;
        if (n == kLineChars) break;
    }
    line[n] = 0;
    return true;
}

void qvx7_CopyField(char *dst, size_t n, const char *src)
{
    snprintf(dst, n, "%s", src);
}
