// Number texts in the C locale, whatever locale the process or a script has set.
#include "runtime/c_locale.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

#include "runtime/allocate.h"

// The C locale object, made once and kept for the life of the process.
static locale_t qvx7_CLocale(void)
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return c;
}

// Runs vsnprintf with the C locale current on this thread.
static int qvx7_VFormatC(char *out, size_t cap, const char *format, va_list args)
{
    locale_t previous = uselocale(qvx7_CLocale());
    int n = vsnprintf(out, cap, format, args);
    uselocale(previous);
    return n;
}

int qvx7_FormatC(char *out, size_t cap, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    int n = qvx7_VFormatC(out, cap, format, args);
    va_end(args);
    return n;
}

char *qvx7_NewFormattedTextVC(const char *format, va_list args)
{
    va_list again;
    va_copy(again, args);
    int n = qvx7_VFormatC(nullptr, 0, format, args);
    char *text = n < 0 ? nullptr : qvx7_ReallocateRecords<char>(nullptr, (size_t)n + 1, "a formatted text");
    if (text)
        qvx7_VFormatC(text, (size_t)n + 1, format, again);
    va_end(again);
    return text;
}

double qvx7_ReadRealC(const char *text, char **end)
{
    return strtod_l(text, end, qvx7_CLocale());
}
