// Number texts in the C locale, whatever locale the process or a script has set.
#include "runtime/c_locale.h"

#include <clocale>
#include <cmath>
#include <cctype>
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <locale.h>
#include <malloc.h>
#include <string>

#include "runtime/allocate.h"

// The C locale object, made once and kept for the life of the process.
static locale_t qvx7_CLocale(void)
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", (locale_t)0);
    return c;
}

namespace {

// Appends printf's text of one conversion (the directive: from '%' to the conversion letter) of value.
template <class T>
void AppendConversion(std::string *out, const std::string &directive, T value)
{
    char small[128];
    const int n = snprintf(small, sizeof small, directive.c_str(), value);
    if (n < 0) return;
    if (size_t(n) < sizeof small) {
        out->append(small, size_t(n));
        return;
    }
    const size_t at = out->size();
    out->resize(at + size_t(n) + 1);
    snprintf(&(*out)[at], size_t(n) + 1, directive.c_str(), value);
    out->resize(at + size_t(n));
}

// True when the number text has no digit other than 0 before its exponent (hexadecimal digits for
// the conversions a and A, whose exponent is p).
bool DigitsAllZero(const char *text, char conversion)
{
    const bool hex = conversion == 'a' || conversion == 'A';
    for (const char *c = text; *c; c++) {
        if (hex ? (*c == 'p' || *c == 'P') : (*c == 'e' || *c == 'E')) break;
        if ((*c >= '1' && *c <= '9') || (hex && *c != 'x' && *c != 'X' && *c != '0' && isxdigit((unsigned char)*c)))
            return false;
    }
    return true;
}

// A real number's text; a finite negative value that rounds to zero digits is written as zero
// ("0.000000", not "-0.000000"): a text read back gives 0 or -0 alike, and a file saved again must
// not change by a sign. With finiteOnly, NaN and the infinities are written as 0.
template <class Real>
void AppendReal(std::string *out, const std::string &directive, char conversion, Real x, bool finiteOnly)
{
    if (finiteOnly && !std::isfinite(x)) x = 0;
    const size_t at = out->size();
    AppendConversion(out, directive, x);
    if (std::isfinite(x) && std::signbit(x) && DigitsAllZero(out->c_str() + at, conversion)) {
        out->resize(at);
        AppendConversion(out, directive, Real(0));
    }
}

// The next argument of a conversion of d, i, o, u, x or X with the length modifier.
template <class Signed, class Unsigned>
void AppendWhole(std::string *out, const std::string &directive, bool isSigned, va_list *args)
{
    if (isSigned) AppendConversion(out, directive, va_arg(*args, Signed));
    else AppendConversion(out, directive, va_arg(*args, Unsigned));
}

void AppendInteger(std::string *out, const std::string &directive, const std::string &length, char conversion, va_list *args)
{
    const bool isSigned = conversion == 'd' || conversion == 'i';
    if (length == "l") AppendWhole<long, unsigned long>(out, directive, isSigned, args);
    else if (length == "ll" || length == "q") AppendWhole<long long, unsigned long long>(out, directive, isSigned, args);
    else if (length == "j") AppendWhole<intmax_t, uintmax_t>(out, directive, isSigned, args);
    else if (length == "z") AppendWhole<ptrdiff_t, size_t>(out, directive, isSigned, args);
    else if (length == "t") AppendWhole<ptrdiff_t, size_t>(out, directive, isSigned, args);
    else AppendWhole<int, unsigned>(out, directive, isSigned, args);  // h and hh arguments come as int
}

// Digits of a field width or precision, or "*" taken from the arguments; false for a negative
// precision from the arguments, which printf takes as none.
bool CopyFieldNumber(const char **f, std::string *directive, va_list *args)
{
    if (**f == '*') {
        ++*f;
        const int n = va_arg(*args, int);
        *directive += std::to_string(n);  // a negative width is the flag '-' with its size
        return n >= 0;
    }
    while (**f >= '0' && **f <= '9') *directive += *(*f)++;
    return true;
}

// printf's text of the format in the C locale, each conversion made on its own so that a real
// number that rounds to zero loses its minus sign (AppendReal).
std::string FormatEachConversion(const char *format, va_list *args, bool finiteOnly)
{
    std::string out;
    for (const char *f = format; *f;) {
        const char *percent = strchr(f, '%');
        if (!percent) {
            out += f;
            break;
        }
        out.append(f, size_t(percent - f));
        f = percent + 1;
        std::string directive = "%";
        while (*f && strchr("-+ #0'", *f)) directive += *f++;
        CopyFieldNumber(&f, &directive, args);
        if (*f == '.') {
            const size_t dot = directive.size();
            directive += *f++;
            if (!CopyFieldNumber(&f, &directive, args)) directive.resize(dot);
        }
        std::string length;
        while (*f && strchr("hlLqjzt", *f)) length += *f++;
        const char conversion = *f;
        if (!conversion) break;  // the format ends inside a conversion
        f++;
        directive += length + conversion;
        switch (conversion) {
        case 'd': case 'i': case 'o': case 'u': case 'x': case 'X':
            AppendInteger(&out, directive, length, conversion, args);
            break;
        case 'f': case 'F': case 'e': case 'E': case 'g': case 'G': case 'a': case 'A':
            if (length == "L") AppendReal(&out, directive, conversion, va_arg(*args, long double), finiteOnly);
            else AppendReal(&out, directive, conversion, va_arg(*args, double), finiteOnly);
            break;
        case 'c':
            if (length == "l") AppendConversion(&out, directive, va_arg(*args, wint_t));
            else AppendConversion(&out, directive, va_arg(*args, int));
            break;
        case 's':
            if (length == "l") AppendConversion(&out, directive, va_arg(*args, const wchar_t *));
            else AppendConversion(&out, directive, va_arg(*args, const char *));
            break;
        case 'p':
            AppendConversion(&out, directive, va_arg(*args, void *));
            break;
        case 'n':
            va_arg(*args, void *);  // nothing is stored through a result format
            break;
        case '%':
            out += '%';
            break;
        }
    }
    return out;
}

// printf's text in the C locale, a real number that rounds to zero written without its minus sign.
std::string FormatInCLocale(const char *format, va_list args, bool finiteOnly = false)
{
    locale_t previous = uselocale(qvx7_CLocale());
    va_list each;
    va_copy(each, args);
    std::string text = FormatEachConversion(format, &each, finiteOnly);
    va_end(each);
    uselocale(previous);
    return text;
}

}  // namespace

// FormatInCLocale; returns the length and writes what fits as vsnprintf does.
static int qvx7_VFormatC(char *out, size_t cap, const char *format, va_list args)
{
    const std::string text = FormatInCLocale(format, args);
    if (cap > 0) {
        const size_t n = text.size() < cap - 1 ? text.size() : cap - 1;
        memcpy(out, text.data(), n);
        out[n] = 0;
    }
    return text.size() > size_t(INT32_MAX) ? -1 : int(text.size());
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
// A value that rounds to zero has no sign, as in AppendReal.
bool PutFixedSix(TextOut *out, double x)
{
    if (!std::isfinite(x) || double(float(x)) != x || std::fabs(x) >= 1e12) return false;
    uint64_t units = uint64_t(std::nearbyint(std::fabs(x) * 1e6));
    return (!std::signbit(x) || units == 0 || out->Put("-", 1)) && PutDigits(out, units / 1000000, 1) &&
           out->Put(".", 1) && PutDigits(out, units % 1000000, 6);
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
    const std::string whole = FormatInCLocale(format, args);
    char *text = qvx7_ReallocateRecords<char>(nullptr, whole.size() + 1, "a formatted text");
    memcpy(text, whole.c_str(), whole.size() + 1);
    return text;
}

// The text of qvx7_AppendFormatC, non-finite reals written as 0 when finiteOnly. The direct
// formatting leaves every non-finite value to printf.
static void qvx7_AppendFormatVC(std::string *out, bool finiteOnly, const char *format, va_list args)
{
    char small[512];
    TextOut plain{small, small + sizeof small};
    va_list first;
    va_copy(first, args);
    bool done = FormatPlain(&plain, format, first);
    va_end(first);
    if (done) out->append(small, size_t(plain.next - small));
    else out->append(FormatInCLocale(format, args, finiteOnly));
}

void qvx7_AppendFormatC(std::string *out, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    qvx7_AppendFormatVC(out, false, format, args);
    va_end(args);
}

void qvx7_AppendScriptFormatC(std::string *out, const char *format, ...)
{
    va_list args;
    va_start(args, format);
    qvx7_AppendFormatVC(out, true, format, args);
    va_end(args);
}

double qvx7_ReadRealC(const char *text, char **end)
{
    return strtod_l(text, end, qvx7_CLocale());
}
