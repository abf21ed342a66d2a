// Number texts in the C locale, whatever locale the process or a script has set.
#include "runtime/c_locale.h"

#include <clocale>
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <malloc.h>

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

namespace {

// A fixed text buffer that refuses what does not fit.
struct TextOut {
    char *next, *end;
    bool Put(const char *s, size_t n)
    {
        if (n > size_t(end - next)) return false;
        if (n <= 24) {  // digits and short words: no call
            for (size_t i = 0; i < n; i++) next[i] = s[i];
        } else {
            memcpy(next, s, n);
        }
        next += n;
        return true;
    }
};

// Decimal digits of v (at least minDigits, zeros in front), most significant first.
bool PutDigits(TextOut *out, uint64_t v, int minDigits)
{
    char digits[24];
    char *first = digits + sizeof digits;
    do {
        *--first = char('0' + v % 10);
        v /= 10;
    } while (v || digits + sizeof digits - first < minDigits);
    return out->Put(first, size_t(digits + sizeof digits - first));
}

// "%f" of x where the six-decimal result can be had exactly: x is a float's value (as every float
// argument is), so x * 10^6 needs at most 38 significant bits and is computed without rounding, and
// rounding it to an integer the way printf rounds (to nearest, ties to even) gives printf's digits.
bool PutFixedSix(TextOut *out, double x)
{
    if (!std::isfinite(x) || double(float(x)) != x || std::fabs(x) >= 1e12) return false;
    uint64_t units = uint64_t(std::nearbyint(std::fabs(x) * 1e6));
    return (!std::signbit(x) || out->Put("-", 1)) && PutDigits(out, units / 1000000, 1) && out->Put(".", 1) &&
           PutDigits(out, units % 1000000, 6);
}

// Formats the common result shapes ("%d", "%f" of float values, "%s" of a text, "%%") directly;
// false for anything else or a text too long for `out`, which printf then formats.
bool FormatPlain(TextOut *out, const char *format, va_list args)
{
    for (const char *f = format; *f; f++) {
        if (*f != '%') {  // result formats put one or two characters between their items
            if (out->next == out->end) return false;
            *out->next++ = *f;
            continue;
        }
        bool ok = false;
        switch (*++f) {
        case 'd': {
            int v = va_arg(args, int);
            ok = (v >= 0 || out->Put("-", 1)) && PutDigits(out, v < 0 ? 0 - uint64_t(int64_t(v)) : uint64_t(v), 1);
            break;
        }
        case 'f':
            ok = PutFixedSix(out, va_arg(args, double));
            break;
        case 's': {
            const char *s = va_arg(args, const char *);
            ok = s && out->Put(s, strlen(s));
            break;
        }
        case '%':
            ok = out->Put("%", 1);
            break;
        }
        if (!ok) return false;
    }
    return true;
}

}  // namespace

// A text block handed back by qvx7_RecycleText, kept for the next short text; per thread, and only
// the thread that hands blocks back ever holds one.
static thread_local char *gSpareText;

void qvx7_RecycleText(char *text)
{
    free(gSpareText);
    gSpareText = text;
}

// A block for a text of n characters and its terminator: the spare one when it is large enough.
static char *TextBlock(size_t n)
{
    if (gSpareText && malloc_usable_size(gSpareText) > n) {
        char *text = gSpareText;
        gSpareText = nullptr;
        return text;
    }
    return qvx7_ReallocateRecords<char>(nullptr, n + 1, "a formatted text");
}

char *qvx7_NewFormattedTextVC(const char *format, va_list args)
{
    // A text that fits the spare block is formatted in it directly.
    const size_t spare = gSpareText ? malloc_usable_size(gSpareText) : 0;
    if (spare > 0) {
        TextOut out{gSpareText, gSpareText + spare - 1};
        va_list plain;
        va_copy(plain, args);
        bool done = FormatPlain(&out, format, plain);
        va_end(plain);
        if (done) {
            *out.next = 0;
            char *text = gSpareText;
            gSpareText = nullptr;
            return text;
        }
    }
    // Short texts are formatted on the stack without printf, then copied out at their length.
    char small[512];
    TextOut out{small, small + sizeof small};
    va_list plain;
    va_copy(plain, args);
    bool done = FormatPlain(&out, format, plain);
    va_end(plain);
    if (done) {
        size_t n = size_t(out.next - small);
        char *text = TextBlock(n);
        memcpy(text, small, n);
        text[n] = 0;
        return text;
    }
    va_list again;
    va_copy(again, args);
    int n = qvx7_VFormatC(nullptr, 0, format, args);
    char *text = n < 0 ? nullptr : qvx7_ReallocateRecords<char>(nullptr, (size_t)n + 1, "a formatted text");
    if (text)
        qvx7_VFormatC(text, (size_t)n + 1, format, again);
    va_end(again);
    return text;
}

void qvx7_AppendFormatC(std::string *out, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    char small[512];
    TextOut plain{small, small + sizeof small};
    va_list first;
    va_copy(first, args);
    bool done = FormatPlain(&plain, format, first);
    va_end(first);
    if (done) {
        out->append(small, size_t(plain.next - small));
    } else {
        char *text = qvx7_NewFormattedTextVC(format, args);
        if (text) out->append(text);
        free(text);
    }
    va_end(args);
}

double qvx7_ReadRealC(const char *text, char **end)
{
    return strtod_l(text, end, qvx7_CLocale());
}
