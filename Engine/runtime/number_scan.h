// Reading comma-separated numbers from a line, as sscanf reads a format of "%d" and "%f" conversions
// joined by commas, without its cost.
//
// The model and animation files hold lines such as
//     "0.125000,-1.500000,2.000000,3"        read as float, float, float, int
//     "4,5,6,0.000000,0.500000,1.000000"     read as int, int, int, float, float, float
// qvx7_ScanNumbers(line, x, y, z, bone) stores what it reads and returns what sscanf(line, "%f,%f,%f,%d",
// &x, &y, &z, &bone) returns: the number of fields stored before the first that does not match, or -1
// when the line ends (or holds only blanks) before the first field. Each field may follow blanks; a comma
// must follow the previous field directly; whatever follows the last field is ignored.
//
// Plain decimal numbers ("-12", "0.500000", ".5", "3.") are read here, rounded exactly as strtof rounds
// them; a field of any other form (exponents, "inf", "nan", hexadecimal, a sign with no digits, digits
// beyond what is exact) is read by sscanf itself, so every text reads the same as before.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>

namespace number_scan {

// sscanf's reading of one field of the forms left to it: the position after it, or null when the
// field does not match.
const char *ReadIntBySscanf(const char *text, int *out);
const char *ReadFloatBySscanf(const char *text, float *out);

// The fast paths are inline: a model file line holds up to nine fields, read one call each.

// The blanks that sscanf skips before a number in the C locale.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline const char *SkipBlanks(const char *text)
{
    while (IsBlank(*text)) text++;
    return text;
}

inline bool OnlyBlanks(const char *text) { return *SkipBlanks(text) == '\0'; }

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A character that could continue a number in one of the forms left to sscanf: after such a character
// the fast path's reading might end too soon.
inline bool MayContinueNumber(char c)
{
    return IsDigit(c) || c == '.' || c == 'e' || c == 'E' || c == 'x' || c == 'X' || c == 'p' || c == 'P';
}

inline const char *ReadInt(const char *text, int *out)
{
    const char *p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    const char *digits = p;
    int32_t value = 0;
    // Nine digits always fit; longer numbers saturate and wrap as sscanf's do, so they go to it.
    while (IsDigit(*p) && p - digits < 9) value = value * 10 + (*p++ - '0');
    if (p == digits || IsDigit(*p)) return ReadIntBySscanf(text, out);
    *out = negative ? -value : value;
    return p;
}

// A whole number read in full, for fields such as indices where "%d" would wrap (4294967296 reads as 0)
// and so name a record the file did not: the reader's range check then sees the number as written.
// Past the int64 range it saturates at +-(2^63 - 1), which lies outside every range and leaves room
// for a reader's small offsets.
inline const char *ReadInt(const char *text, int64_t *out)
{
    const char *p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    const char *digits = p;
    int64_t value = 0;
    for (; IsDigit(*p); p++) value = value < INT64_MAX / 10 - 1 ? value * 10 + (*p - '0') : INT64_MAX;
    if (p == digits) return nullptr;
    *out = negative ? -value : value;
    return p;
}

inline constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                          1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Whether d lies exactly halfway between two floats: rounding it to float could then differ from
// rounding the decimal text itself.
inline bool HalfwayBetweenFloats(double d)
{
    uint64_t bits;
    memcpy(&bits, &d, sizeof bits);
    return (bits & 0x1FFFFFFFull) == 0x10000000ull;  // the 29 bits a float drops, exactly one half
}

// Powers of ten that a float holds exactly.
inline constexpr float kFloatPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};

inline const char *ReadFloat(const char *text, float *out)
{
    const char *p = SkipBlanks(text);
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') p++;
    // The whole part and the fraction digits are gathered apart, as two short chains.
    uint64_t whole = 0, fraction = 0;
    int wholeDigits = 0, fractionDigits = 0;
    for (; IsDigit(*p); p++, wholeDigits++) whole = whole * 10 + (uint64_t)(*p - '0');
    if (*p == '.') {
        for (p++; IsDigit(*p); p++, fractionDigits++) fraction = fraction * 10 + (uint64_t)(*p - '0');
    }
    const int digits = wholeDigits + fractionDigits;
    if (digits == 0 || digits > 15 || MayContinueNumber(*p)) return ReadFloatBySscanf(text, out);
    // A mantissa that a float holds exactly, over a power of ten that it holds exactly, is rounded
    // once by the float division: exactly as strtof rounds the decimal text. Trailing zeros of the
    // fraction are dropped first ("2.500000" is 25 / 10).
    uint64_t mantissa = whole * (uint64_t)kPowersOfTen[fractionDigits] + fraction;
    if (fraction == 0) {
        mantissa = whole;
        fractionDigits = 0;
    }
    int significantFraction = fractionDigits;
    uint64_t significant = mantissa;
    while (significant > (1u << 24) && significantFraction > 0 && significant % 10 == 0) {
        significant /= 10;
        significantFraction--;
    }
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
    if (HalfwayBetweenFloats(value)) return ReadFloatBySscanf(text, out);
    *out = negative ? -(float)value : (float)value;
    return p;
}

// The number at the start of text (after blanks), as the mesh text formats write them: decimal, in
// the C locale, with or without a point and an exponent; the words "inf", "infinity" and "nan" read
// as the values they name, which the readers then refuse as numbers no mesh or material holds. A
// hexadecimal number ("0x10") is none: the formats write decimal numbers only, and programs read such
// a text as 0, as 16 or not at all, so it has no one meaning to keep. The position after the number,
// or null when there is none.
inline const char *ReadDecimalFloat(const char *text, float *out)
{
    const char *p = SkipBlanks(text);
    if (*p == '+' || *p == '-') p++;
    if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X')) return nullptr;
    return ReadFloat(text, out);
}

inline const char *Read(const char *text, int *out) { return ReadInt(text, out); }
inline const char *Read(const char *text, int64_t *out) { return ReadInt(text, out); }
inline const char *Read(const char *text, float *out) { return ReadFloat(text, out); }

inline bool IsFinite(int) { return true; }
inline bool IsFinite(int64_t) { return true; }
inline bool IsFinite(float x) { return std::isfinite(x); }

template <bool kFiniteOnly>
inline int Scan(const char *, int stored) { return stored; }

template <bool kFiniteOnly, class First, class... Rest>
int Scan(const char *text, int stored, First *first, Rest *...rest)
{
    if (stored > 0) {
        if (*text != ',') return stored;
        text++;
    } else if (OnlyBlanks(text)) {
        return -1;
    }
    First value;
    text = Read(text, &value);
    if (!text || (kFiniteOnly && !IsFinite(value))) return stored;
    *first = value;
    return Scan<kFiniteOnly>(text, stored + 1, rest...);
}

inline const char *ReadFields(const char *text) { return text; }

template <class Field>
const char *ReadField(const char *text, Field *out) { return Read(text, out); }
inline const char *ReadField(const char *text, float *out) { return ReadDecimalFloat(text, out); }

// Every field read, joined by commas: the position after the last, or null when one does not match.
template <class First, class... Rest>
const char *ReadFields(const char *text, First *first, Rest *...rest)
{
    text = ReadField(text, first);
    if (!text || sizeof...(rest) == 0) return text;
    return *text == ',' ? ReadFields(text + 1, rest...) : nullptr;
}

}  // namespace number_scan

template <class... Fields>
int qvx7_ScanNumbers(const char *line, Fields &...fields)
{
    return number_scan::Scan<false>(line, 0, &fields...);
}

// The same for the lines of files whose numbers must be finite: a number that is not (an infinity, a
// NaN, or one beyond the float range) does not match, so the scan stops before it and leaves that
// field and the rest as they were.
template <class... Fields>
int qvx7_ScanFiniteNumbers(const char *line, Fields &...fields)
{
    return number_scan::Scan<true>(line, 0, &fields...);
}

// Whether the line holds exactly these fields, joined by commas, with nothing but blanks after them:
// a reader that must keep all of a line asks this where qvx7_ScanNumbers would ignore the rest. Its
// floats are decimal only (number_scan::ReadDecimalFloat), as the text model files write them.
template <class... Fields>
bool qvx7_ScanWholeLine(const char *line, Fields &...fields)
{
    const char *end = number_scan::ReadFields(line, &fields...);
    return end && number_scan::OnlyBlanks(end);
}
