// Reading the editor's info texts field by field, never past a field's room.
#include "scene/info_text.h"

#include <cctype>
#include <cfloat>
#include <cmath>

#include "runtime/c_locale.h"
#include "runtime/math/math_scalar.h"

int qvx7_ReadInfoNumbers(const char *&at, float *v, int count)
{
    for (int a = 0; a < count; a++) {
        char *end;
        const double value = qvx7_ReadRealC(at, &end);
        if (end == at) return a;
        // The field is a float: a double beyond its range would become an infinity there, and one
        // below its normal range a subnormal, which no setter keeps.
        v[a] = std::fabs(value) <= FLT_MAX ? (float)qvx7_FlushedSubnormal((float)value) : 0.0f;
        at = end;
        const char separator = a + 1 < count ? ',' : '\n';
        if (*at != separator) return a + 1;
        at++;
    }
    return count;
}

void qvx7_ReadInfoWord(const char *&at, char *word, size_t room)
{
    while (*at && isspace((unsigned char)*at)) at++;
    size_t n = 0;
    for (; *at && !isspace((unsigned char)*at); at++)
        if (n + 1 < room) word[n++] = *at;
    if (room) word[n] = '\0';
    if (*at) at++;
}
