// The fast paths of the comma-separated number reader, and the hand-over to sscanf for everything else.
#include "runtime/number_scan.h"

#include <cstdio>
#include <cstdint>
#include <cstring>

namespace number_scan {

// The blanks that sscanf skips before a number in the C locale.
static bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

static const char *SkipBlanks(const char *text)
{
    while (IsBlank(*text)) text++;
    return text;
}

bool OnlyBlanks(const char *text) { return *SkipBlanks(text) == '\0'; }

static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A character that could continue a number in one of the forms left to sscanf: after such a character
// the fast path's reading might end too soon.
static bool MayContinueNumber(char c)
{
    return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == 'p' || c == 'P';
}

// sscanf's reading of one field, with the count of characters it took.
static const char *ReadBySscanf(const char *text, const char *format, void *out)
{
    int taken = -1;
    if (sscanf(text, format, out, &taken) != 1 || taken < 0) return nullptr;
    return text + taken;
}

const char *ReadInt(const char *text, int *out)
{
    const char *p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    const char *digits = p;
    int32_t value = 0;
    // Nine digits always fit; longer numbers saturate and wrap as sscanf's do, so they go to it.
    while (IsDigit(*p) && p - digits < 9) value = value * 10 + (*p++ - '0');
    if (p == digits || IsDigit(*p)) return ReadBySscanf(text, "%d%n", out);
    *out = negative ? -value : value;
    return p;
}

static const double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether d lies exactly halfway between two floats: rounding it to float could then differ from
// rounding the decimal text itself.
static bool HalfwayBetweenFloats(double d)
{
    uint64_t bits;
    memcpy(&bits, &d, sizeof bits);
    return (bits & 0x1FFFFFFFull) == 0x10000000ull;  // the 29 bits a float drops, exactly one half
}

// Powers of ten that a float holds exactly.
static const float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

const char *ReadFloat(const char *text, float *out)
{
    const char *p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    uint64_t mantissa = 0;
    int digits = 0, fractionDigits = 0;
    for (; IsDigit(*p); p++, digits++) mantissa = mantissa * 10 + (uint64_t)(*p - '0');
    // The mantissa and the count of fraction digits up to the last non-zero one: "2.500000" is 25 / 10.
    uint64_t significant = mantissa;
    int significantFraction = 0;
    if (*p == '.') {
        for (p++; IsDigit(*p); p++, digits++) {
            mantissa = mantissa * 10 + (uint64_t)(*p - '0');
            fractionDigits++;
            const bool nonZero = *p != '0';
            significant = nonZero ? mantissa : significant;
            significantFraction = nonZero ? fractionDigits : significantFraction;
        }
    }
    if (digits == 0 || digits > 15 || MayContinueNumber(*p)) return ReadBySscanf(text, "%f%n", out);
    // A mantissa that a float holds exactly, over a power of ten that it holds exactly, is rounded
    // once by the float division: exactly as strtof rounds the decimal text.
    if (significant <= (1u << 24) && significantFraction <= 10) {
        const float value = significantFraction ? (float)significant / kFloatPowersOfTen[significantFraction]
                                                : (float)significant;
        *out = negative ? -value : value;
        return p;
    }
    // Up to 15 digits the mantissa is exact in a double and one division by an exact power of ten
    // rounds correctly; the float is then right unless the double sits on a float halfway point. Such
    // numbers lie far inside the range of normal floats.
    double value = (double)mantissa / kPowersOfTen[fractionDigits];
    if (HalfwayBetweenFloats(value)) return ReadBySscanf(text, "%f%n", out);
    *out = negative ? -(float)value : (float)value;
    return p;
}

}  // namespace number_scan
